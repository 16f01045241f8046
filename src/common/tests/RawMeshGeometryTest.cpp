#include "MeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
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
