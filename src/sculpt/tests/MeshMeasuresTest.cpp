// Formula-exact measures on small solids and grids: mixed areas, curvature,
// cotangent and mean-value weights, mass properties, bounds and edge
// statistics.
#include "sculpt/libgeometry/geometry/VertexTransform.h"
#include "sculpt/libgeometry/mesh_processing/MeshCurvature.h"
#include "sculpt/libgeometry/mesh_processing/MeshMeasurements.h"
#include "sculpt/libgeometry/mesh_processing/MeshOneRingWeights.h"
#include "sculpt/libgeometry/mesh_processing/MeshSelection.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace gsk;

namespace {

// Unit cube [0,1]^3, outward counter-clockwise winding; vertex i sits at
// (i & 1, (i >> 1) & 1, (i >> 2) & 1).
void UnitCube(VFTriangleMesh& m, bool bReversed = false)
{
    for (unsigned i = 0; i < 8; ++i)
        m.AppendVertex(Vector3f(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)));
    const unsigned quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        if (bReversed) {
            m.AppendTriangle(q[0], q[3], q[2]);
            m.AppendTriangle(q[0], q[2], q[1]);
        } else {
            m.AppendTriangle(q[0], q[1], q[2]);
            m.AppendTriangle(q[0], q[2], q[3]);
        }
    }
}

VFTriangleMesh Build(void (*build)(VFTriangleMesh&))
{
    VFTriangleMesh m;
    build(m);
    return m;
}

void GridOf2(VFTriangleMesh& m) { meshfix::Grid(m, 2); }
void Cube(VFTriangleMesh& m) { UnitCube(m); }
void ReversedCube(VFTriangleMesh& m) { UnitCube(m, true); }

} // namespace

// ---- mass properties --------------------------------------------------------

struct MassCase {
    const char* name;
    void (*build)(VFTriangleMesh&);
    Vector3d vTranslation;
    double dMass;
    Vector3d vCenter;
    double dDiagonal[3];
    double dProducts[3]; // xy, yz, zx
};

class MassProperties : public ::testing::TestWithParam<MassCase> {};

TEST_P(MassProperties, MatchTheClosedFormIntegrals)
{
    const MassCase& c = GetParam();
    const VFTriangleMesh mesh = Build(c.build);
    ASSERT_TRUE(meshcheck::MeshIsConsistent(mesh));
    VertexTransform transform;
    transform.vTranslation = c.vTranslation;
    double dMass = 0;
    Vector3d center;
    Wm4::Matrix3d inertia;
    MeshUtils::GetMassProperties(mesh, transform, dMass, center, inertia);
    EXPECT_NEAR(dMass, c.dMass, 1e-12);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(center[i], c.vCenter[i], 1e-12) << i;
        EXPECT_NEAR(inertia(i, i), c.dDiagonal[i], 1e-12) << i;
    }
    EXPECT_NEAR(inertia(0, 1), c.dProducts[0], 1e-12);
    EXPECT_NEAR(inertia(1, 2), c.dProducts[1], 1e-12);
    EXPECT_NEAR(inertia(0, 2), c.dProducts[2], 1e-12);
    EXPECT_EQ(inertia(0, 1), inertia(1, 0));
    EXPECT_EQ(inertia(1, 2), inertia(2, 1));
    EXPECT_EQ(inertia(0, 2), inertia(2, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Solids, MassProperties,
    ::testing::Values(
        MassCase{"cube", Cube, {0, 0, 0}, 1, {0.5, 0.5, 0.5}, {1.0 / 6, 1.0 / 6, 1.0 / 6}, {0, 0, 0}},
        // The transform moves the body; inertia about its centre stays.
        MassCase{"moved_cube", Cube, {2, -1, 3}, 1, {2.5, -0.5, 3.5}, {1.0 / 6, 1.0 / 6, 1.0 / 6}, {0, 0, 0}},
        // Inward winding turns the volume negative.
        MassCase{"reversed_cube", ReversedCube, {0, 0, 0}, -1, {0.5, 0.5, 0.5}, {-1.0 / 6, -1.0 / 6, -1.0 / 6},
                 {0, 0, 0}},
        // Corner simplex: volume 1/6, centroid 1/4, Ixx = 1/80, Ixy = 1/480.
        MassCase{"tetrahedron", meshfix::Tetrahedron, {0, 0, 0}, 1.0 / 6, {0.25, 0.25, 0.25},
                 {1.0 / 80, 1.0 / 80, 1.0 / 80}, {1.0 / 480, 1.0 / 480, 1.0 / 480}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- mixed areas and mean curvature ----------------------------------------

struct VertexMeasureCase {
    const char* name;
    void (*build)(VFTriangleMesh&);
    unsigned vID;
    double dMixedArea;
    Vector3f vCurvatureNormal;
    double dMeanCurvature;
};

class VertexMeasures : public ::testing::TestWithParam<VertexMeasureCase> {};

TEST_P(VertexMeasures, MixedAreaAndMeanCurvature)
{
    const VertexMeasureCase& c = GetParam();
    const VFTriangleMesh mesh = Build(c.build);
    EXPECT_NEAR(MeshUtils::GetMixedArea(mesh, c.vID), c.dMixedArea, 1e-6);
    const Vector3f k = MeshUtils::GetMeanCurvatureNormal(mesh, c.vID);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(k[i], c.vCurvatureNormal[i], 1e-5) << i;
    EXPECT_NEAR(MeshUtils::GetMeanCurvature(mesh, c.vID, false, 1.0), c.dMeanCurvature, 1e-5);
}

const double kRoot3 = std::sqrt(3.0);

INSTANTIATE_TEST_SUITE_P(
    Vertices, VertexMeasures,
    ::testing::Values(
        // Equilateral fan: one third of the fan's area, flat.
        VertexMeasureCase{"fan_centre", meshfix::Fan, 0, kRoot3 / 2, {0, 0, 0}, 0},
        // Right-triangle grid: the interior vertex owns one unit cell.
        VertexMeasureCase{"grid_interior", GridOf2, 4, 1.0, {0, 0, 0}, 0},
        // Right-angle corner of the tetrahedron: a quarter of each of its
        // three right triangles; K = -2 (1, 1, 1) / (2 * 3/4).
        VertexMeasureCase{"tetra_corner", meshfix::Tetrahedron, 0, 0.75,
                          {-4.0f / 3, -4.0f / 3, -4.0f / 3}, 2.0 / kRoot3},
        // Cube corner where all three face diagonals start: six 45-degree
        // corners of right triangles, 1/8 each; the same vector as the
        // tetrahedron's corner, pointing into the body along the diagonal.
        VertexMeasureCase{"cube_corner", Cube, 0, 0.75, {-4.0f / 3, -4.0f / 3, -4.0f / 3}, 2.0 / kRoot3},
        // Cube corner where no diagonal starts: three right-angle corners.
        VertexMeasureCase{"cube_plain_corner", Cube, 1, 0.75, {4.0f / 3, -4.0f / 3, -4.0f / 3}, 2.0 / kRoot3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VertexMeasures, SignFollowsTheVertexNormalAndDegenerateFansGiveInfinity)
{
    VFTriangleMesh tetra;
    meshfix::Tetrahedron(tetra);
    tetra.SetNormal(0, Vector3f(-1, -1, -1)); // outward at the corner
    EXPECT_GT(MeshUtils::GetMeanCurvature(tetra, 0, true, 1.0), 0);
    tetra.SetNormal(0, Vector3f(1, 1, 1));
    EXPECT_LT(MeshUtils::GetMeanCurvature(tetra, 0, true, 1.0), 0);
    // A larger area scale lowers the curvature in proportion.
    EXPECT_NEAR(MeshUtils::GetMeanCurvature(tetra, 0, false, 2.0), 1.0 / kRoot3, 1e-9);

    // A collinear triangle has no area and so no mixed area.
    VFTriangleMesh collapsed;
    for (int i = 0; i < 3; ++i)
        collapsed.AppendVertex(Vector3f(float(i), 0, 0));
    collapsed.AppendTriangle(0, 1, 2);
    const Vector3f k = MeshUtils::GetMeanCurvatureNormal(collapsed, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(std::isinf(k[i]) && k[i] > 0) << k[i];
}

TEST(MeshAreas, SurfaceAndUVAreas)
{
    VFTriangleMesh cube;
    UnitCube(cube);
    EXPECT_DOUBLE_EQ(MeshUtils::GetMeshArea(cube), 6.0);
    EXPECT_DOUBLE_EQ(MeshUtils::GetTrianglesArea(cube, {0, 1, 2}), 1.5);
    EXPECT_EQ(MeshUtils::GetUVArea(cube, 0), 0.0); // no UV set at all

    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    for (unsigned v : grid.Vertices()) {
        const Vector3f p = grid.GetVertexRecord(v).vPosition;
        grid.SetVertexUV(v, Vector2f(p[0] * 0.5f, p[1] * 0.25f));
    }
    EXPECT_DOUBLE_EQ(MeshUtils::GetVertexUVArea(grid), 4 * 0.125);
    const unsigned nSet = grid.AppendUVSet();
    grid.InitializeUVSet(nSet);
    for (unsigned v = 0; v < 6; ++v) // rows 0 and 1 only: the top row's triangles lack a UV
        grid.SetUV(v, nSet, Vector2f(grid.GetVertexRecord(v).vPosition[0], grid.GetVertexRecord(v).vPosition[1]));
    EXPECT_DOUBLE_EQ(MeshUtils::GetUVArea(grid, nSet), 2.0);
}

// ---- one-ring weights ------------------------------------------------------

TEST(OneRingWeights, CotanWeightsOfEquilateralAndBoundaryRings)
{
    VFTriangleMesh fan;
    meshfix::Fan(fan);
    std::vector<unsigned> ring;
    fan.GetVtxOneRing(0, ring, false);
    std::vector<float> weights;
    MeshUtils::GetCotanWeights(fan, 0, ring, weights, false);
    ASSERT_EQ(weights.size(), 6u);
    for (float w : weights)
        EXPECT_NEAR(w, 1 / std::sqrt(3.0f), 1e-5); // cot 60 from each side, halved
    MeshUtils::GetCotanWeights(fan, 0, ring, weights, true);
    for (float w : weights)
        EXPECT_NEAR(w, 1.0f / 6, 1e-6);
    const Vector3f centroid = MeshUtils::GetCotanCentroid(fan, 0);
    EXPECT_NEAR(centroid.Length(), 0, 1e-5);

    // A rim vertex of the fan: its rim neighbours have one opposite corner.
    ring.clear();
    fan.GetVtxOneRing(1, ring, false);
    MeshUtils::GetCotanWeights(fan, 1, ring, weights, false);
    for (std::size_t i = 0; i < ring.size(); ++i)
        EXPECT_NEAR(weights[i], ring[i] == 0 ? 1 / std::sqrt(3.0f) : 0.5f / std::sqrt(3.0f), 1e-5) << ring[i];
}

TEST(OneRingWeights, NormalisedCotanWeightsOfAZeroTotalStayFinite)
{
    // A collinear triangle: every cotangent is infinite and counts 0, so the
    // weights add up to 0; normalising must not divide by that total.
    VFTriangleMesh line;
    line.AppendVertex(Vector3f(0, 0, 0));
    line.AppendVertex(Vector3f(1, 0, 0));
    line.AppendVertex(Vector3f(2, 0, 0));
    line.AppendTriangle(0, 1, 2);
    const std::vector<unsigned> ring{1, 2};
    std::vector<float> weights;
    MeshUtils::GetCotanWeights(line, 0, ring, weights, true);
    ASSERT_EQ(weights.size(), 2u);
    for (float w : weights)
        EXPECT_TRUE(std::isfinite(w)) << w;
    const Vector3f centroid = MeshUtils::GetCotanCentroid(line, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(std::isfinite(centroid[i])) << i;
}

TEST(OneRingWeights, MeanValueAndUniformWeights)
{
    VFTriangleMesh fan;
    meshfix::Fan(fan);
    std::vector<unsigned> ring;
    fan.GetVtxOneRing(0, ring, false);
    std::vector<float> weights;
    MeshUtils::GetMeanValueWeights(fan, 0, ring, weights, false);
    for (float w : weights)
        EXPECT_NEAR(w, 2 * std::tan(3.14159265f / 6), 1e-5); // two half-angle tangents of 30 degrees
    MeshUtils::GetMeanValueWeights(fan, 0, ring, weights, true);
    for (float w : weights)
        EXPECT_NEAR(w, 1.0f / 6, 1e-6);
    EXPECT_NEAR(MeshUtils::GetMeanValueCentroid(fan, 0).Length(), 0, 1e-5);

    // Neighbours within 1e-5 weigh nothing, so the weights turn uniform.
    VFTriangleMesh tiny;
    tiny.AppendVertex(Vector3f(0, 0, 0));
    tiny.AppendVertex(Vector3f(1e-6f, 0, 0));
    tiny.AppendVertex(Vector3f(0, 1e-6f, 0));
    tiny.AppendTriangle(0, 1, 2);
    MeshUtils::GetMeanValueWeights(tiny, 0, {1, 2}, weights, false);
    EXPECT_EQ(weights, (std::vector<float>{1, 1}));
    MeshUtils::GetMeanValueWeights(tiny, 0, {1, 2}, weights, true);
    EXPECT_EQ(weights, (std::vector<float>{0.5f, 0.5f}));

    MeshUtils::GetUniformWeights(fan, 0, ring, weights, true);
    EXPECT_EQ(weights, std::vector<float>(6, 1.0f / 6));
    MeshUtils::GetUniformWeights(fan, 0, ring, weights, false);
    EXPECT_EQ(weights, std::vector<float>(6, 1.0f));
}

TEST(OneRingWeights, CentroidsOfIsolatedClosedAndGroupBoundaryVertices)
{
    VFTriangleMesh cube;
    UnitCube(cube);
    const unsigned vLonely = cube.AppendVertex(Vector3f(5, 5, 5));
    EXPECT_EQ(MeshUtils::GetOneRingCentroid(cube, vLonely), Vector3f(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_EQ(MeshUtils::GetBoundaryNbrCentroid(cube, vLonely, false), Vector3f(5, 5, 5));
    EXPECT_EQ(MeshUtils::GetBoundaryNbrCentroid(cube, 7, false), Vector3f(1, 1, 1)); // closed: own position
    EXPECT_EQ(MeshUtils::GetMeanValueCentroid(cube, vLonely), Vector3f(0, 0, 0));

    VFTriangleMesh wide;
    meshfix::Grid(wide, 4);
    // Vertex 1 is on the rim; its rim neighbours are 0 and 2, and 6 and 7
    // lie inside. With the flag, only neighbours marked with bit 1 count.
    EXPECT_EQ(MeshUtils::GetBoundaryNbrCentroid(wide, 1, false), Vector3f(1, 0, 0));
    wide.SetVertexFlags(7, 2);
    EXPECT_EQ(MeshUtils::GetBoundaryNbrCentroid(wide, 1, true), Vector3f(2, 1, 0));

    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    // The left column of triangles in another group: vertex 4's group
    // border runs from 1 to 7.
    for (unsigned t : {0u, 1u, 4u, 5u})
        grid.SetTriangleGroup(t, 3);
    EXPECT_EQ(MeshUtils::GetGroupBoundaryNbrCentroid(grid, 4), Vector3f(1, 1, 0));
    EXPECT_EQ(MeshUtils::GetGroupBoundaryNbrCentroid(grid, 8), Vector3f(2, 2, 0));

    const std::vector<unsigned> ring{3, 5};
    EXPECT_EQ(MeshUtils::GetWeightedUmbrella(grid, 4, ring, {1.0f, 2.0f}), Vector3f(1, 0, 0));
}

TEST(OneRingWeights, BlendedAndRecomputedNormals)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    for (unsigned v : grid.Vertices())
        grid.SetNormal(v, Vector3f(0, 0, 1));
    grid.SetNormal(4, Vector3f(1, 0, 0));
    EXPECT_EQ(MeshUtils::GetBlendedNormal(grid, 4, 1.0f), Vector3f(1, 0, 0));
    EXPECT_EQ(MeshUtils::GetBlendedNormal(grid, 4, 0.0f), Vector3f(0, 0, 1));
    EXPECT_EQ(MeshUtils::GetBlendedNormal(grid, 4, 0.25f), Vector3f(0.25f, 0, 0.75f));

    MeshUtils::RecomputeAllNormals(grid);
    for (unsigned v : grid.Vertices())
        EXPECT_NEAR(grid.GetVertexRecord(v).vNormal.Length(), 1.0f, 1e-6) << v;
    // Vertex 0 goes first and sees the old normals of 1, 3 and 4 ...
    const Vector3f n0 = grid.GetVertexRecord(0).vNormal;
    EXPECT_NEAR(n0[0], 1 / std::sqrt(5.0f), 1e-6);
    EXPECT_NEAR(n0[2], 2 / std::sqrt(5.0f), 1e-6);
    // ... and vertex 1 already sees vertex 0's new one (0, 2, 4, 5 around it).
    Vector3f expected = n0 + Vector3f(0, 0, 1) + Vector3f(1, 0, 0) + Vector3f(0, 0, 1);
    expected.Normalize();
    EXPECT_NEAR((grid.GetVertexRecord(1).vNormal - expected).Length(), 0, 1e-6);
}

// ---- bounds and edge statistics ---------------------------------------------

TEST(MeshMeasurements, BoundsOfSubsets)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    const Box3f empty = MeshUtils::GetBounds(grid, std::vector<unsigned>{});
    EXPECT_EQ(empty.Min[0], FLT_MAX);
    EXPECT_EQ(empty.Max[2], -FLT_MAX);
    const Box3f tris = MeshUtils::GetBounds(grid, std::set<unsigned>{7});
    EXPECT_EQ(tris.Min[0], 1);
    EXPECT_EQ(tris.Max[1], 2);
    const Box3f verts = MeshUtils::GetVertexBounds(grid, std::vector<unsigned>{0, 8, 0});
    EXPECT_EQ(verts.Max[0], 2);
    EXPECT_EQ(verts.Min[1], 0);
    VertexTransform t;
    t.vScale = Vector3d(2, 1, 1);
    const Box3f moved = MeshUtils::GetTransformedBounds(grid, t);
    EXPECT_EQ(moved.Max[0], 4);

    Box2f uv{{9, 9}, {9, 9}};
    MeshUtils::GetBoundaryUVBounds(grid, uv, 0); // no UV set: untouched
    EXPECT_EQ(uv.Min[0], 9);
    const unsigned nSet = grid.AppendUVSet();
    grid.InitializeUVSet(nSet);
    grid.SetUV(4, nSet, Vector2f(-5, -5)); // interior: not counted
    grid.SetUV(0, nSet, Vector2f(3, 4));
    grid.SetUV(8, nSet, Vector2f(1, 6));
    MeshUtils::GetBoundaryUVBounds(grid, uv, nSet);
    EXPECT_EQ(uv.Min[0], 1);
    EXPECT_EQ(uv.Min[1], 4);
    EXPECT_EQ(uv.Max[0], 3);
    EXPECT_EQ(uv.Max[1], 6);
}

TEST(MeshMeasurements, EdgeLengthStatisticsOfEachForm)
{
    VFTriangleMesh tri;
    const float h = std::sqrt(3.0f);
    tri.AppendVertex(Vector3f(0, 0, 0));
    tri.AppendVertex(Vector3f(2, 0, 0));
    tri.AppendVertex(Vector3f(1, h, 0));
    tri.AppendTriangle(0, 1, 2);
    float fMin = 0, fMax = 0, fMean = 0;
    MeshUtils::GetEdgeLengthStats(tri, std::vector<unsigned>{0}, fMin, fMax, fMean);
    EXPECT_NEAR(fMin, 2, 1e-6);
    EXPECT_NEAR(fMax, 2, 1e-6);
    EXPECT_NEAR(fMean, 2, 1e-6);

    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    MeshUtils::GetEdgeLengthStats(grid, std::set<unsigned>{0, 1}, fMin, fMax, fMean);
    EXPECT_EQ(fMin, 1);
    EXPECT_NEAR(fMax, std::sqrt(2.0f), 1e-6);
    EXPECT_NEAR(fMean, (2 + std::sqrt(2.0f)) / 3, 1e-6);

    // Closed loop over the rim, closing pair included; the 0 -> 4 pair
    // has an edge (the diagonal), 0 -> 8 has none.
    MeshUtils::GetLoopEdgeLengthStats(grid, {0, 1, 2, 5, 8, 7, 6, 3}, fMin, fMax, fMean);
    EXPECT_EQ(fMin, 1);
    EXPECT_EQ(fMax, 1);
    EXPECT_EQ(fMean, 1);
    MeshUtils::GetPathEdgeLengthStats(grid, {0, 4, 8}, fMin, fMax, fMean);
    EXPECT_NEAR(fMean, std::sqrt(2.0f), 1e-6);
    MeshUtils::GetLoopEdgeLengthStats(grid, {0, 8}, fMin, fMax, fMean); // no edges at all
    EXPECT_EQ(fMin, FLT_MAX);
    EXPECT_EQ(fMax, 0);
    EXPECT_TRUE(std::isnan(fMean));
    MeshUtils::GetPathEdgeLengthStats(grid, {4}, fMin, fMax, fMean);
    EXPECT_TRUE(std::isnan(fMean));

    MeshSelection selection(&grid);
    for (unsigned v : {0u, 1u, 3u, 4u})
        selection.SelectVertex(v);
    MeshUtils::GetEdgeLengthStats(grid, selection, fMin, fMax, fMean);
    EXPECT_EQ(fMin, 1);
    EXPECT_NEAR(fMax, std::sqrt(2.0f), 1e-6);
    EXPECT_NEAR(fMean, (4 + std::sqrt(2.0f)) / 5, 1e-6);
}

TEST(MeshMeasurements, LoopLengthsClosednessAndEdgeRings)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 1);
    EXPECT_FLOAT_EQ(MeshUtils::GetLoopLength(grid, {0, 1, 3, 2}), 4);
    EXPECT_FLOAT_EQ(MeshUtils::GetLoopLength(grid, {0, 3}), 2 * std::sqrt(2.0f));
    EXPECT_EQ(MeshUtils::GetLoopLength(grid, {0}), 0);
    EXPECT_EQ(MeshUtils::GetUVLoopLength(grid, {0, 1}, 0), -1); // no such set
    const unsigned nSet = grid.AppendUVSet();
    grid.InitializeUVSet(nSet);
    grid.SetUV(1, nSet, Vector2f(0, 0));
    grid.SetUV(3, nSet, Vector2f(0, 2));
    EXPECT_EQ(MeshUtils::GetUVLoopLength(grid, {0, 1, 3}, nSet), -1); // first vertex lacks one
    grid.SetUV(0, nSet, Vector2f(2, 0));
    EXPECT_FLOAT_EQ(MeshUtils::GetUVLoopLength(grid, {0, 1, 3}, nSet), 4 + std::sqrt(8.0f));

    EXPECT_FALSE(MeshUtils::IsClosed(grid));
    VFTriangleMesh cube;
    UnitCube(cube);
    EXPECT_TRUE(MeshUtils::IsClosed(cube));
    EXPECT_TRUE(MeshUtils::IsClosed(VFTriangleMesh()));

    std::vector<unsigned> ids{99};
    MeshUtils::GetTriangleIDs(grid, ids);
    EXPECT_EQ(ids, (std::vector<unsigned>{99, 0, 1}));

    // Diagonal 0-3 of the unit square: the four rim edges share its ends.
    const unsigned eDiagonal = grid.FindEdge(0, 3);
    std::set<unsigned> ring{eDiagonal};
    MeshUtils::GetEdgeOneRing(eDiagonal, ring, grid);
    EXPECT_EQ(ring.size(), 4u);
    EXPECT_EQ(ring.count(eDiagonal), 0u);
    const std::set<unsigned> some{grid.FindEdge(0, 1), eDiagonal};
    EXPECT_EQ(MeshUtils::CountEdgeOneRingInSet(eDiagonal, some, grid), 1);
}

TEST(OneRingWeights, CotanWeightsOfARightTriangleGrid)
{
    // Interior vertex 4 of the diagonal grid: the axis neighbours see two
    // 45-degree corners (weight 1), the diagonal ones two right angles (0).
    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    std::vector<unsigned> ring;
    grid.GetVtxOneRing(4, ring, false);
    ASSERT_EQ(ring.size(), 6u);
    std::vector<float> weights;
    const struct { bool bNormalize; float fAxis, fDiagonal; } cases[] = {{false, 1, 0}, {true, 0.25f, 0}};
    for (const auto& c : cases) {
        MeshUtils::GetCotanWeights(grid, 4, ring, weights, c.bNormalize);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const bool bDiagonal = ring[i] == 0 || ring[i] == 8;
            EXPECT_NEAR(weights[i], bDiagonal ? c.fDiagonal : c.fAxis, 1e-6) << ring[i] << " " << c.bNormalize;
        }
    }
    // The cotangent centroid of a regular lattice vertex is the vertex.
    EXPECT_NEAR((MeshUtils::GetCotanCentroid(grid, 4) - Vector3f(1, 1, 0)).Length(), 0, 1e-6);
}
