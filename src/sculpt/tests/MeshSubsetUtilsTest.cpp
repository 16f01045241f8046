#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh_processing/DijkstraFrontProp.h"
#include "sculpt/libgeometry/mesh_processing/MeshDisplacement.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubsetUtils.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>

using namespace gsk;

namespace {

// 2 x 2 grid lifted into a roof: the centre vertex 4 sits at z = 1.
VFTriangleMesh Roof()
{
    VFTriangleMesh m;
    meshfix::Grid(m, 2);
    Vector3f p = m.GetVertexRecord(4).vPosition;
    p[2] = 1;
    m.SetVertex(4, p);
    return m;
}

} // namespace

TEST(MeshSubsetUtils, NormalEstimationModesAndBoundarySkipping)
{
    VFTriangleMesh flat;
    meshfix::Grid(flat, 2);
    const Vector3f n = MeshUtils::EstimateVertexNormal(flat, 4, 1);
    EXPECT_NEAR(n[2], 1.0f, 1e-6);
    EXPECT_EQ(MeshUtils::EstimateVertexNormal(flat, 4, 2), Vector3f(0, 0, 0)); // unknown mode
    flat.AppendVertex(Vector3f(5, 5, 5));
    EXPECT_EQ(MeshUtils::EstimateVertexNormal(flat, 9, 0), Vector3f(0, 0, 0)); // no triangles

    VFTriangleMesh roof = Roof();
    float out[3 * 9];
    std::fill(std::begin(out), std::end(out), -7.0f);
    const std::vector<unsigned> all{0, 1, 2, 3, 4, 5, 6, 7, 8};
    MeshUtils::EstimateNormals(roof, all, 0, true, out);
    // Only the interior vertex 4 is written, into the first slot.
    EXPECT_NEAR(out[2], 1.0f, 1e-6);
    EXPECT_EQ(out[3], -7.0f);
    MeshUtils::EstimateNormals(roof, std::set<unsigned>{0}, 1, false);
    EXPECT_GT(roof.GetVertexRecord(0).vNormal[2], 0.5f);
}

TEST(MeshSubsetUtils, OverlayNormalsUseDisplacedPositions)
{
    VFTriangleMesh flat;
    meshfix::Grid(flat, 2);
    MeshDisplacement overlay(&flat);
    overlay.SetChangeTracking(true);
    overlay.SetPosition(4, Vector3f(1, 1, 1));
    const Vector3f roofNormal = MeshUtils::EstimateVertexNormal(overlay, 0, 1);
    EXPECT_LT(roofNormal[2], 0.99f); // sees the lifted centre
    MeshUtils::EstimateNormals(overlay, std::vector<unsigned>{1}, 1, false);
    EXPECT_TRUE(overlay.IsDisplaced(1));
    EXPECT_EQ(overlay.GetPosition(1), flat.GetVertexRecord(1).vPosition);
    EXPECT_EQ(overlay.ChangedVertices(), (std::set<unsigned>{1, 4}));
    EXPECT_EQ(flat.GetVertexRecord(1).vNormal, Vector3f(0, 0, 1)); // the mesh is untouched
    overlay.IncrementStamp();
    EXPECT_FALSE(overlay.IsDisplaced(4));
}

TEST(MeshSubsetUtils, SmoothingReadsOldNormalsOnly)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 2);
    for (unsigned v : m.Vertices())
        m.SetNormal(v, Vector3f(v % 2 ? 1.0f : 0.0f, 0, v % 2 ? 0.0f : 1.0f));
    VFTriangleMesh keep(m);
    const std::vector<unsigned> all{0, 1, 2, 3, 4, 5, 6, 7, 8};
    MeshUtils::SmoothNormals(keep, all, nullptr, 1.0f);
    for (unsigned v : all)
        EXPECT_EQ(keep.GetVertexRecord(v).vNormal, m.GetVertexRecord(v).vNormal);

    std::vector<Vector3f> out;
    VFTriangleMesh smooth(m);
    MeshUtils::SmoothNormals(smooth, all, &out, 0.0f);
    ASSERT_EQ(out.size(), 9u);
    // Vertex 0's neighbours 1 and 3 both had (1, 0, 0) and 4 had (0, 0, 1).
    std::vector<unsigned> ring;
    m.GetVtxOneRing(0, ring, false);
    Vector3f expected(0, 0, 0);
    for (unsigned n : ring)
        expected += m.GetVertexRecord(n).vNormal;
    expected.Normalize();
    EXPECT_NEAR(out[0][0], expected[0], 1e-6);
    EXPECT_NEAR(out[0][2], expected[2], 1e-6);
}

TEST(MeshSubsetUtils, CentroidsAndCopies)
{
    VFTriangleMesh empty;
    const Vector3f none(FLT_MAX, FLT_MAX, FLT_MAX);
    EXPECT_EQ(MeshUtils::GetCentroid(empty), none);
    EXPECT_EQ(MeshUtils::GetTriangleCentroid(empty, std::set<unsigned>{}), none);
    EXPECT_EQ(MeshUtils::GetVertexCentroid(empty, {}), none);

    VFTriangleMesh quad;
    meshfix::Grid(quad, 1); // triangles (0, 1, 3) and (0, 3, 2)
    EXPECT_EQ(MeshUtils::GetCentroid(quad), Vector3f(0.5f, 0.5f, 0));
    // The shared vertices 0 and 3 count twice.
    const Vector3f c = MeshUtils::GetTriangleCentroid(quad, std::vector<unsigned>{0, 1});
    EXPECT_NEAR(c[0], (0 + 1 + 1 + 0 + 1 + 0) / 6.0f, 1e-6);
    EXPECT_EQ(MeshUtils::GetVertexCentroid(quad, {1, 1, 2}), Vector3f(2.0f / 3, 1.0f / 3, 0));

    VFTriangleMesh target;
    MeshUtils::AppendTriangles(target, {0, 1}, quad);
    EXPECT_EQ(target.GetVertexCount(), 6u);
    EXPECT_EQ(target.GetTriangleCount(), 2u);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(target));
}

TEST(MeshSubsetUtils, MappingIDListsAndSets)
{
    IDMap map;
    map.Initialize(10, 10);
    map.SetMapping(1, 5);
    map.SetMapping(2, 5);
    map.SetMapping(3, 7);
    unsigned ids[] = {1, 3, 4};
    map.MapIDs(ids, 3, true);
    EXPECT_EQ(ids[0], 5u);
    EXPECT_EQ(ids[1], 7u);
    EXPECT_EQ(ids[2], IMesh::InvalidID);
    std::set<unsigned> set{1, 2, 4, 8};
    map.MapIDSet(set, true);
    EXPECT_EQ(set, (std::set<unsigned>{5, IMesh::InvalidID})); // 1, 2 merge; 4, 8 map to nothing
    unsigned back[] = {7};
    map.MapIDs(back, 1, false);
    EXPECT_EQ(back[0], 3u);
}

TEST(MeshSubsetUtils, NonManifoldLoopsOfARegion)
{
    VFTriangleMesh m;
    meshfix::NonManifoldEdge(m);
    std::set<unsigned> region(m.Triangles().begin(), m.Triangles().end());
    RegionEdgeLoops loops(nullptr, &region, nullptr, &m, 0);
    ASSERT_EQ(loops.Loops().size(), 1u);
    EXPECT_EQ(loops.Loops()[0].size(), 1u);
    EXPECT_EQ(loops.Edges().size(), 1u);
}

TEST(DijkstraFrontProp, DistancesOverAGrid)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    MeshPositionSource positions(&grid);
    MeshOneRingSource neighbours(&grid);
    DijkstraFrontProp<unsigned int> dijkstra;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(dijkstra.GetFarDistance()), 0x7effffffu);
    EXPECT_EQ(dijkstra.GetMaxDistance(), 0.0f);
    dijkstra.SetSources(&positions, &neighbours);
    dijkstra.AddSeeds({}, 0);
    EXPECT_TRUE(dijkstra.Seeds().empty());
    dijkstra.AddSeeds({0, 0}, 0);
    EXPECT_EQ(dijkstra.Seeds().size(), 2u);
    dijkstra.Compute();
    EXPECT_EQ(dijkstra.GetDistance(0), 0.0f);
    EXPECT_FLOAT_EQ(dijkstra.GetDistance(4), 4.0f);       // along the bottom edge
    EXPECT_NEAR(dijkstra.GetDistance(24), 4 * std::sqrt(2.0f), 1e-5); // diagonal edges
    EXPECT_EQ(dijkstra.FrozenOrder().size(), 25u); // a repeated seed enters the front once
    EXPECT_EQ(dijkstra.FrozenOrder().back(), 24u);  // the farthest node freezes last
}

TEST(DijkstraFrontProp, StopRulesAndValidSets)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    MeshPositionSource positions(&grid);
    MeshOneRingSource neighbours(&grid);

    DijkstraFrontProp<unsigned int> toTarget;
    toTarget.SetSources(&positions, &neighbours);
    toTarget.TargetSet() = {2};
    toTarget.AddSeed(0, 0);
    toTarget.Compute();
    EXPECT_TRUE(toTarget.IsFrozen(2));
    EXPECT_FALSE(toTarget.IsFrozen(24));
    EXPECT_EQ(toTarget.FrozenOrder().back(), 2u);

    DijkstraFrontProp<unsigned int> limited;
    limited.SetSources(&positions, &neighbours);
    limited.SetMaxDistance(1.5f);
    limited.AddSeed(0, 0);
    limited.Compute();
    EXPECT_TRUE(limited.IsFrozen(1));
    EXPECT_TRUE(limited.IsFrozen(6));  // at sqrt(2)
    EXPECT_FALSE(limited.IsFrozen(2)); // at 2

    // Only the bottom row takes part: the distance to 4 runs along it.
    DijkstraFrontProp<unsigned int> row;
    row.SetSources(&positions, &neighbours);
    row.ValidSet() = {0, 1, 2, 3, 4};
    row.AddSeed(0, 0);
    row.Compute();
    EXPECT_FLOAT_EQ(row.GetDistance(4), 4.0f);
    EXPECT_FALSE(row.IsFrozen(5));
    gsk::lgSetAssertMode(1);
    EXPECT_THROW(row.AddSeed(9, 0), const char*); // outside the valid set
    gsk::lgSetAssertMode(0);
    DijkstraFrontProp<unsigned int> open;
    open.AddSeed(12345, 0); // no valid set: any ID is accepted
    EXPECT_EQ(open.Seeds().size(), 1u);
}
