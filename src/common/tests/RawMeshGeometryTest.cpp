#include "MeshFixtures.h"

#include "platform/bytes/ParallelSplits.h"

#include <gtest/gtest.h>
#include <oneapi/tbb/task_arena.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Morvik::Objects;
using namespace MeshFixtures;

// --- normals ---

TEST(RawMeshNormals, SingleTriangleFacesPlusZ)
{
    auto mesh = unitTriangle();
    mesh->calculate_normals();
    ASSERT_EQ(mesh->normalsSize(), 3u);
    for (std::size_t v = 0; v < 3; ++v)
        expectNear(mesh->normalAt(v), Vector3<float>(0, 0, 1));
    EXPECT_FLOAT_EQ(mesh->computeSurfaceArea(), 0.5f);
    validate(*mesh);
}

TEST(RawMeshNormals, SharedEdgeAveragesUnitFaceNormalsWhateverTheAreas)
{
    // A large triangle in z = 0 and a small one folded up by 90 degrees
    // along the shared edge (0,0,0)-(1,0,0): the shared corners get the
    // normalised sum of (0,0,1) and (0,1,0), not an area-weighted one.
    const RawMesh mesh(UIntIndexType);
    addPositions(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 10, 0}, {0, 0, 0.1f}});
    addIndices(mesh, {0, 1, 2, 1, 0, 3});
    mesh.calculate_normals();
    const float s = 1.0f / std::sqrt(2.0f);
    expectNear(mesh.normalAt(0), Vector3<float>(0, s, s));
    expectNear(mesh.normalAt(1), Vector3<float>(0, s, s));
    expectNear(mesh.normalAt(2), Vector3<float>(0, 0, 1));
    expectNear(mesh.normalAt(3), Vector3<float>(0, 1, 0));
}

TEST(RawMeshNormals, DegenerateFacesUnusedVerticesAndBadIndicesAddNothing)
{
    const RawMesh mesh(UIntIndexType);
    addPositions(mesh, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {5, 5, 5}});
    addIndices(mesh, {0, 1, 2, 0, 1, 99});
    mesh.calculate_normals();
    ASSERT_EQ(mesh.normalsSize(), 4u);
    for (std::size_t v = 0; v < 4; ++v)
        expectNear(mesh.normalAt(v), Vector3<float>(0, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(mesh.computeSurfaceArea(), 0.0f);
}

TEST(RawMeshNormals, PositionsWithoutIndicesGiveZeroNormalsAndArea)
{
    const RawMesh mesh(UShortIndexType);
    addPositions(mesh, {{0, 0, 0}, {1, 0, 0}});
    mesh.pushBackNormal(Vector3<float>(0, 0, 1)); // replaced, not kept
    mesh.calculate_normals();
    ASSERT_EQ(mesh.normalsSize(), 2u);
    expectNear(mesh.normalAt(0), Vector3<float>(0, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(mesh.computeSurfaceArea(), 0.0f);
}

TEST(RawMeshNormals, SerialAndParallelPathsAgree)
{
    // 212 x 212 quads = 89888 faces (serial); 213 x 213 = 90738 (parallel).
    for (const std::uint32_t side : {212u, 213u}) {
        auto mesh = grid(side);
        // Bend the grid so that normals vary from vertex to vertex.
        for (std::size_t v = 0; v < mesh->positionsSize(); ++v)
            mesh->positionAt(v).z = std::sin(mesh->positionAt(v).x * 0.3f) + 0.2f * mesh->positionAt(v).y;
        mesh->calculate_normals();
        // Reference: per-vertex sum of unit face normals, in double.
        std::vector<Vector3<double>> sums(mesh->positionsSize());
        for (std::size_t k = 0; k + 2 < mesh->indicesSize(); k += 3) {
            const auto p0 = mesh->positionAt(mesh->indexAt(k)).toDouble();
            const auto c = Vector3<double>::cross(mesh->positionAt(mesh->indexAt(k + 1)).toDouble() - p0,
                                                  mesh->positionAt(mesh->indexAt(k + 2)).toDouble() - p0);
            for (std::size_t j = 0; j < 3; ++j)
                sums[mesh->indexAt(k + j)] += c / c.length();
        }
        for (std::size_t v = 0; v < sums.size(); v += 97) {
            const auto expected = (sums[v] / sums[v].length()).toFloat();
            expectNear(mesh->normalAt(v), expected, 1e-4f);
        }
    }
}

// A bumpy grid, a fan of thin triangles around a hub numbered last (so that
// its faces reach across the whole vertex numbering), faces with a repeated
// corner or no area, and one face naming a vertex the mesh does not hold.
std::unique_ptr<RawMesh> bumpyMeshWithDegenerateFaces()
{
    auto mesh = grid(9);
    const std::size_t gridVertices = mesh->positionsSize();
    std::uint32_t state = 12345;
    for (std::size_t v = 0; v < gridVertices; ++v) {
        state = state * 1103515245u + 12345u;
        mesh->positionAt(v).z = float(state >> 8) / float(1u << 24) - 0.5f;
    }
    const auto hub = static_cast<std::uint32_t>(gridVertices);
    addPositions(*mesh, {{4.5f, 4.5f, 3.0f}});
    for (std::uint32_t v = 0; v + 11 < hub; v += 7)
        addIndices(*mesh, {hub, v, v + 11});
    addIndices(*mesh, {3, 3, 40, 5, 6, 7, hub, hub, hub, 12, 13, 99999});
    return mesh;
}

std::vector<Vector3<float>> normalsAt(const RawMesh& mesh, const platform::bytes::ParallelSplitSizes& sizes,
                                      int threads)
{
    platform::bytes::ScopedParallelSplits splits(sizes);
    tbb::task_arena(threads).execute([&] { mesh.calculate_normals(); });
    return std::vector<Vector3<float>>(mesh.normalsData(), mesh.normalsData() + mesh.normalsSize());
}

TEST(RawMeshNormals, EveryThreadCountAndSplitGivesTheOnePassBits)
{
    const auto mesh = bumpyMeshWithDegenerateFaces();
    platform::bytes::ParallelSplitSizes onePiece;
    onePiece.geometryFaces = std::numeric_limits<std::size_t>::max();
    const auto expected = normalsAt(*mesh, onePiece, 1);

    // Reference: unit face normals in double, summed per vertex.
    std::vector<Vector3<double>> sums(mesh->positionsSize());
    for (std::size_t k = 0; k + 2 < mesh->indicesSize(); k += 3) {
        const std::uint32_t c[3] = {mesh->indexAt(k), mesh->indexAt(k + 1), mesh->indexAt(k + 2)};
        if (c[0] >= sums.size() || c[1] >= sums.size() || c[2] >= sums.size())
            continue;
        const auto p0 = mesh->positionAt(c[0]).toDouble();
        const auto n = Vector3<double>::cross(mesh->positionAt(c[1]).toDouble() - p0,
                                              mesh->positionAt(c[2]).toDouble() - p0);
        if (n.length() > 0)
            for (const std::uint32_t v : c)
                sums[v] += n / n.length();
    }
    ASSERT_EQ(expected.size(), sums.size());
    for (std::size_t v = 0; v < sums.size(); ++v) {
        const auto unit = sums[v].length() > 0 ? (sums[v] / sums[v].length()).toFloat() : Vector3<float>(0, 0, 0);
        expectNear(expected[v], unit, 1e-5f);
    }

    platform::bytes::ParallelSplitSizes productionGrain = platform::bytes::ParallelSplitSizes{};
    productionGrain.geometryFaces = 0;
    for (const auto& sizes : {platform::bytes::smallestParallelSplits(), productionGrain})
        for (const int threads : {1, 2, 15}) {
            const auto normals = normalsAt(*mesh, sizes, threads);
            ASSERT_EQ(normals.size(), expected.size());
            EXPECT_EQ(std::memcmp(normals.data(), expected.data(), normals.size() * sizeof(normals[0])), 0)
                << threads << " threads, fill grain " << sizes.fillGrain;
        }
}

TEST(RawMeshNormals, FacesWithoutANormalAddNothingAmongFacesThatHaveOne)
{
    // Each kind of face without a normal sits at each of four places of a
    // repeating run, among faces that have one; every face has corners of its
    // own, so each vertex shows what its one face added.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Kind {
        const char* name;
        Vector3<float> corners[3];
        bool hasNormal;
    };
    const Kind kinds[] = {
        {"plain", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true},
        {"NaN corner", {{nan, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false},
        {"no area", {{2, 2, 2}, {2, 2, 2}, {3, 3, 3}}, false},
        {"cross product past float range", {{0, 0, 0}, {3e38f, 0, 0}, {0, 3e38f, 0}}, false},
        {"length past float range", {{0, 0, 0}, {1.7e19f, 0, 0}, {0, 1.76e19f, 1.76e19f}}, false},
    };
    for (const Kind& odd : kinds) {
        if (odd.hasNormal)
            continue;
        for (std::size_t place = 0; place < 4; ++place) {
            SCOPED_TRACE(::testing::Message() << odd.name << " at place " << place);
            const RawMesh mesh(UIntIndexType);
            for (std::uint32_t face = 0; face < 9; ++face) {
                const Kind& kind = face % 4 == place ? odd : kinds[0];
                addPositions(mesh, {kind.corners[0], kind.corners[1], kind.corners[2]});
                addIndices(mesh, {3 * face, 3 * face + 1, 3 * face + 2});
            }
            platform::bytes::ParallelSplitSizes parallel = platform::bytes::smallestParallelSplits();
            for (const auto& sizes : {platform::bytes::ParallelSplitSizes{}, parallel}) {
                const auto normals = normalsAt(mesh, sizes, 2);
                for (std::uint32_t face = 0; face < 9; ++face) {
                    const Vector3<float> expected =
                        face % 4 == place ? Vector3<float>(0, 0, 0) : Vector3<float>(0, 0, 1);
                    for (std::uint32_t k = 0; k < 3; ++k)
                        expectNear(normals[3 * face + k], expected, 0.0f);
                }
            }
        }
    }
}

TEST(RawMeshNormals, AreaCountsOnlyCompleteFaces)
{
    auto mesh = flatSquare();
    mesh->pushBackIndex(std::uint32_t(0)); // seven indices: two faces
    EXPECT_FLOAT_EQ(mesh->computeSurfaceArea(), 1.0f);
}

// --- tangents ---

TEST(RawMeshTangents, FlatSquareWithUAlongXGetsTangentAlongX)
{
    auto mesh = flatSquare();
    ASSERT_TRUE(mesh->calculate_tangent_normals());
    ASSERT_EQ(mesh->tangentsSize(), 4u);
    ASSERT_EQ(mesh->bitangentsSize(), 4u);
    for (std::size_t v = 0; v < 4; ++v) {
        expectNear(mesh->normalAt(v), Vector3<float>(0, 0, 1));
        expectNear(mesh->tangentAt(v), Vector3<float>(1, 0, 0));
        // The frame's bitangent is -(N x T): stored meshes and the map bakers
        // use this handedness.
        expectNear(mesh->bitangentAt(v), Vector3<float>(0, -1, 0));
    }
    validate(*mesh);
}

TEST(RawMeshTangents, TiltedTangentIsProjectedOntoTheSurface)
{
    // u runs along x on a plane tilted about x; the tangent must stay in the
    // plane and along x.
    RawMesh mesh(UIntIndexType);
    addPositions(mesh, {{0, 0, 0}, {2, 0, 0}, {0, 1, 1}});
    for (const auto& uv : {Vector2<float>(0, 0), Vector2<float>(1, 0), Vector2<float>(0, 1)})
        mesh.pushBackTextureCoord(uv);
    addIndices(mesh, {0, 1, 2});
    ASSERT_TRUE(mesh.calculate_tangent_normals());
    for (std::size_t v = 0; v < 3; ++v) {
        expectNear(mesh.tangentAt(v), Vector3<float>(1, 0, 0));
        EXPECT_NEAR(Vector3<float>::dot(mesh.tangentAt(v), mesh.normalAt(v)), 0.0f, 1e-6f);
        EXPECT_NEAR(mesh.bitangentAt(v).length(), 1.0f, 1e-5f);
    }
}

TEST(RawMeshTangents, FallbackFramesWhenFacesGiveNoTangent)
{
    // Every texture coordinate equal: no face gives a tangent, so each vertex
    // builds its frame from its normal alone.
    struct Case {
        Vector3<float> normal;
        Vector3<float> tangent;
        Vector3<float> bitangent;
    };
    const float s = 1.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
        {{s, 0, s}, {-s, 0, s}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        auto mesh = unitTriangle();
        mesh->resizeTextureCoords(3);
        for (std::size_t v = 0; v < 3; ++v)
            mesh->pushBackNormal(c.normal);
        ASSERT_TRUE(mesh->calculate_tangent_normals());
        expectNear(mesh->tangentAt(0), c.tangent);
        expectNear(mesh->bitangentAt(0), c.bitangent);
    }
}

TEST(RawMeshTangents, MissingTextureCoordinatesLeaveEverythingAsItWas)
{
    auto mesh = unitTriangle();
    mesh->pushBacktangent(Vector3<float>(1, 2, 3));
    EXPECT_FALSE(mesh->calculate_tangent_normals());
    EXPECT_EQ(mesh->tangentsSize(), 1u);
    EXPECT_EQ(mesh->bitangentsSize(), 0u);
    EXPECT_EQ(mesh->normalsSize(), 0u);
}

// --- bounds ---

TEST(RawMeshBounds, EmptyMeshGivesTheEmptyReductionBox)
{
    const RawMesh mesh(UIntIndexType);
    const Box<double> box = mesh.getBoundindBox(false);
    const double largestFloat = std::numeric_limits<float>::max();
    EXPECT_EQ(box.minX(), largestFloat);
    EXPECT_EQ(box.minZ(), largestFloat);
    EXPECT_EQ(box.maxY(), -largestFloat);
}

TEST(RawMeshBounds, EveryEditThatMovesVerticesRefreshesTheCache)
{
    using Edit = void (*)(const RawMesh&);
    struct Case {
        const char* name;
        Edit edit;
        double expectedMaxX;
    };
    const Case cases[] = {
        {"pushBackPosition", [](const RawMesh& m) { m.pushBackPosition(Vector3<float>(100, 0, 0)); }, 100},
        {"positionAt", [](const RawMesh& m) { m.positionAt(1).x = 50; }, 50},
        {"positionsData", [](const RawMesh& m) { m.positionsData()[1].x = 40; }, 40},
        {"positionAtPolygonIndex", [](const RawMesh& m) { m.positionAtPolygonIndex(1).x = 30; }, 30},
        {"resizePositions", [](const RawMesh& m) { m.resizePositions(2); }, 1},
        {"clearPositions then refill",
         [](const RawMesh& m) {
             m.clearPositions();
             m.pushBackPosition(Vector3<float>(-1, 0, 0));
         },
         -1},
    };
    for (const Case& c : cases) {
        auto mesh = unitTriangle();
        EXPECT_DOUBLE_EQ(mesh->getBoundindBox(false).maxX(), 1.0) << c.name;
        c.edit(*mesh);
        EXPECT_DOUBLE_EQ(mesh->getBoundindBox(false).maxX(), c.expectedMaxX) << c.name;
    }
}

TEST(RawMeshBounds, ForcedAndUnforcedCallsAgreeAndNanIsIgnored)
{
    auto mesh = unitTriangle();
    mesh->pushBackPosition(Vector3<float>(std::nanf(""), -3, 0));
    const Box<double> box = mesh->getBoundindBox(true);
    EXPECT_DOUBLE_EQ(box.minX(), 0.0);
    EXPECT_DOUBLE_EQ(box.minY(), -3.0);
    EXPECT_DOUBLE_EQ(box.maxX(), 1.0);
    EXPECT_TRUE(box == mesh->getBoundindBox(false));
}

TEST(RawMeshBounds, LargeMeshReductionMatchesTheCorners)
{
    auto mesh = grid(300);
    const Box<double> box = mesh->getBoundindBox(false);
    EXPECT_DOUBLE_EQ(box.minX(), 0.0);
    EXPECT_DOUBLE_EQ(box.maxX(), 300.0);
    EXPECT_DOUBLE_EQ(box.maxY(), 300.0);
    EXPECT_DOUBLE_EQ(box.maxZ(), 0.0);
}
