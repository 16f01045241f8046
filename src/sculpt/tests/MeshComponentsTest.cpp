// Components of whole meshes and triangle sets, set borders and plane
// selections.
#include "sculpt/libgeometry/mesh_processing/MeshComponents.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace gsk;

namespace {

using Components = std::vector<std::vector<unsigned>>;

// Two triangles touching in vertex 0 only: t0 = (0, 1, 2), t1 = (0, 3, 4).
void TwoTouching(VFTriangleMesh& m)
{
    meshfix::addVertices(m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-1, 0, 0}, {-1, -1, 0}});
    m.AppendTriangle(0, 1, 2);
    m.AppendTriangle(0, 3, 4);
}

Components Sorted(Components c)
{
    for (auto& piece : c)
        std::sort(piece.begin(), piece.end());
    return c;
}

} // namespace

TEST(MeshComponents, WholeMeshComponentsAndTheirOrder)
{
    VFTriangleMesh empty;
    Components out;
    MeshUtils::FindConnectedComponents(empty, out);
    EXPECT_TRUE(out.empty());

    VFTriangleMesh touching;
    TwoTouching(touching);
    MeshUtils::FindConnectedComponents(touching, out);
    EXPECT_EQ(out, (Components{{0}, {1}}));

    VFTriangleMesh fin;
    meshfix::NonManifoldEdge(fin);
    out.clear();
    MeshUtils::FindConnectedComponents(fin, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].front(), 0u); // the seed comes first
    EXPECT_EQ(Sorted(out), (Components{{0, 1, 2}}));
}

TEST(MeshComponents, ATakenVisitBitLeavesTheOtherUsersMarksAlone)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    ASSERT_TRUE(grid.ReserveTriangleFlagBit(8));
    grid.SetTriangleFlags(3, grid.GetTriangleFlags(3) | 0x100u); // someone else's mark
    AssertCapture capture;
    Components out;
    MeshUtils::FindConnectedComponents(grid, out);
    EXPECT_TRUE(capture.contains("bAllocatedBit1"));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 8u);
    std::set<unsigned> all(grid.Triangles().begin(), grid.Triangles().end());
    Components groups;
    MeshUtils::FindGroupComponents(grid, all, groups, false);
    EXPECT_EQ(groups.size(), 1u);
    for (unsigned t : grid.Triangles())
        EXPECT_EQ((grid.GetTriangleFlags(t) & 0x100u) != 0, t == 3) << t;
    grid.ReleaseTriangleFlagBit(8);
}

TEST(MeshComponents, GroupComponents)
{
    VFTriangleMesh touching;
    TwoTouching(touching);
    const std::set<unsigned> both{0, 1};
    Components out;
    MeshUtils::FindGroupComponents(touching, both, out, false);
    EXPECT_EQ(out, (Components{{0}, {1}}));
    out.clear();
    MeshUtils::FindGroupComponents(touching, both, out, true);
    EXPECT_EQ(Sorted(out), (Components{{0, 1}}));
    touching.SetTriangleGroup(1, 4); // different groups never join
    out.clear();
    MeshUtils::FindGroupComponents(touching, both, out, true);
    EXPECT_EQ(out, (Components{{0}, {1}}));

    // A strip alternating between two groups: one piece per triangle.
    VFTriangleMesh strip;
    meshfix::Grid(strip, 2);
    std::set<unsigned> row{0, 1, 2, 3};
    for (unsigned t : row)
        strip.SetTriangleGroup(t, 1 + t % 2);
    out.clear();
    MeshUtils::FindGroupComponents(strip, row, out, false);
    EXPECT_EQ(out.size(), 4u);
    for (unsigned t : row)
        strip.SetTriangleGroup(t, 1);
    out.clear();
    MeshUtils::FindGroupComponents(strip, row, out, false);
    EXPECT_EQ(Sorted(out), (Components{{0, 1, 2, 3}})); // triangles outside the set never join
}

TEST(MeshComponents, LabelsAndTheLargestComponent)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    std::vector<std::int32_t> labels;
    std::int32_t nComponents = -5, nLargest = -5;
    MeshUtils::LabelTriangleComponents(grid, {}, labels, nComponents, nLargest);
    EXPECT_EQ(labels, std::vector<std::int32_t>(8, -1));
    EXPECT_EQ(nComponents, 0);
    EXPECT_EQ(nLargest, 0);

    // Triangles 0 and 1 (bottom-left cell), 6 and 7 (top-right cell) meet
    // only at the centre vertex: two components of two.
    MeshUtils::LabelTriangleComponents(grid, {0, 1, 6, 7}, labels, nComponents, nLargest);
    EXPECT_EQ(labels, (std::vector<std::int32_t>{0, 0, -1, -1, -1, -1, 1, 1}));
    EXPECT_EQ(nComponents, 2);
    EXPECT_EQ(nLargest, 0); // equal sizes: the first keeps the title
    MeshUtils::LabelTriangleComponents(grid, {0, 4, 5, 7}, labels, nComponents, nLargest);
    EXPECT_EQ(nComponents, 2);
    EXPECT_EQ(nLargest, 1);

    VFTriangleMesh fin;
    meshfix::NonManifoldEdge(fin);
    MeshUtils::LabelTriangleComponents(fin, {0, 1, 2}, labels, nComponents, nLargest);
    EXPECT_EQ(nComponents, 1);
}

TEST(MeshComponents, InteriorEdgesAndSetBorders)
{
    VFTriangleMesh tetra;
    meshfix::Tetrahedron(tetra);
    std::vector<unsigned> edges;
    MeshUtils::FindInteriorEdges(tetra, {0, 1, 2, 3}, edges);
    EXPECT_EQ(edges.size(), 6u);
    EXPECT_TRUE(std::is_sorted(edges.begin(), edges.end()));
    edges.clear();
    MeshUtils::FindInteriorEdges(tetra, {0}, edges);
    EXPECT_TRUE(edges.empty());
    VFTriangleMesh tri;
    meshfix::Triangle(tri);
    MeshUtils::FindInteriorEdges(tri, {0}, edges);
    EXPECT_EQ(edges.size(), 3u); // mesh-boundary edges qualify

    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    std::vector<unsigned> border;
    MeshUtils::FindSetBoundaryVertices(grid, std::vector<unsigned>{0, 1}, border);
    EXPECT_EQ(border, (std::vector<unsigned>{0, 1, 3, 4}));
    std::set<unsigned> all(grid.Triangles().begin(), grid.Triangles().end());
    std::set<unsigned> rim;
    MeshUtils::FindSetBoundaryVertices(grid, all, rim);
    EXPECT_EQ(rim, (std::set<unsigned>{0, 1, 2, 3, 5, 6, 7, 8}));
}

TEST(MeshComponents, TrianglesBelowAPlane)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    std::vector<unsigned> below;
    // The plane x = 1: vertices on it are not below.
    MeshUtils::SelectTrianglesBelowPlane(grid, Vector3f(1, 0, 0), Vector3f(2, 0, 0), below, false);
    EXPECT_EQ(below, (std::vector<unsigned>{0, 1, 4, 5}));
    below.clear();
    MeshUtils::SelectTrianglesBelowPlane(grid, Vector3f(1, 0, 0), Vector3f(1, 0, 0), below, true);
    EXPECT_EQ(below, (std::vector<unsigned>{2, 3, 6, 7}));
    below.clear();
    MeshUtils::SelectTrianglesBelowPlane(grid, Vector3f(0, 0, 0), Vector3f(0, 0, 1), below, false);
    EXPECT_TRUE(below.empty()); // all on the plane
}
