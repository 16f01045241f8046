#include "topology/PlexarUtility.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using gsk::Vector3f;
using gsk::VFTriangleMesh;
using Morvik::Topology::PlexarUtility;
using Path = PlexarUtility::Path;

namespace {

constexpr unsigned kInvalid = gsk::IMesh::InvalidID;
constexpr unsigned kBit = 16;

// n x n grid; vertex (i, j) = (n + 1) i + j at (j, i); triangles (a, b, d),
// (a, d, c) per quad, so quad (i, j) holds triangles 2(n i + j) and +1.
void Grid(VFTriangleMesh& m, unsigned n = 4)
{
    for (unsigned i = 0; i <= n; ++i)
        for (unsigned j = 0; j <= n; ++j)
            m.AppendVertex(Vector3f(float(j), float(i), 0));
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = 0; j < n; ++j) {
            const unsigned a = i * (n + 1) + j, b = a + 1, c = a + n + 1, d = c + 1;
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, c);
        }
}

void Flag(VFTriangleMesh& m, std::vector<unsigned> tris) { PlexarUtility::FlagFaces(m, tris, kBit, false); }

bool IsFlagged(const VFTriangleMesh& m, unsigned t) { return (m.GetTriangleFlags(t) >> kBit) & 1u; }

} // namespace

TEST(PlexarUtility, FlaggingAndRemovingFlaggedTriangles)
{
    VFTriangleMesh m;
    Grid(m, 2);
    Flag(m, {1, 3});
    EXPECT_TRUE(IsFlagged(m, 1));
    EXPECT_FALSE(IsFlagged(m, 2));
    PlexarUtility::FlagFaces(m, {1}, kBit + 32, true); // bit numbers wrap at 32
    EXPECT_FALSE(IsFlagged(m, 1));
    PlexarUtility::FlagFaces(m, {}, kBit, false);

    boost::shared_ptr<gsk::GSurface> s(new gsk::GSurface());
    Grid(s->Mesh(), 2);
    s->GetUVLayerMesh(0, true)->InitializeFromVertexUVs(s->Mesh(), 0);
    s->GetUVLayerMesh(1, true)->InitializeFromVertexUVs(s->Mesh(), 0);
    Flag(s->Mesh(), {0, 5});
    PlexarUtility::RemoveFacesWithFlag(s, kBit);
    EXPECT_EQ(s->Mesh().GetTriangleCount(), 6u);
    EXPECT_FALSE(s->UVLayers()[0]->IsTriangle(5));
    EXPECT_TRUE(s->UVLayers()[1]->IsTriangle(5)); // other layers are left alone
}

TEST(PlexarUtility, NonManifoldVertexPasses)
{
    VFTriangleMesh grid;
    Grid(grid, 2);
    Flag(grid, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(PlexarUtility::RemoveFacesConnectedToNonManifoldVertices(grid, kBit, 0), 0u);

    // Two fans touching at vertex 0: six boundary edges meet there.
    VFTriangleMesh bowtie;
    for (const Vector3f& p : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(-1, 0, 0),
                              Vector3f(-1, -1, 0), Vector3f(0, 2, 0), Vector3f(-2, 2, 0)})
        bowtie.AppendVertex(p);
    bowtie.AppendTriangle(0, 1, 2);
    bowtie.AppendTriangle(0, 3, 4);
    bowtie.AppendTriangle(0, 5, 6);
    Flag(bowtie, {0, 1});
    EXPECT_EQ(PlexarUtility::FindFacesConnectedToNonManifoldVertices(bowtie, kBit).size(), 2u);
    EXPECT_EQ(PlexarUtility::RemoveFacesConnectedToNonManifoldVertices(bowtie, kBit, 16), 2u);
    EXPECT_EQ(bowtie.GetTriangleCount(), 1u);
}

TEST(PlexarUtility, FloodsAndOneRings)
{
    VFTriangleMesh m;
    Grid(m, 3);
    Flag(m, {0, 1, 3, 2}); // 2 touches 0 only at a vertex, through 3 by an edge
    std::set<unsigned> tris;
    PlexarUtility::GetConnectedSelection(m, 0u, tris, kBit);
    EXPECT_EQ(tris, (std::set<unsigned>{0, 1, 2, 3}));
    std::set<unsigned> already{0};
    PlexarUtility::GetConnectedSelection(m, 0u, already, kBit);
    EXPECT_EQ(already, (std::set<unsigned>{0}));
    Flag(m, {17});
    std::set<unsigned> isolated;
    PlexarUtility::GetConnectedSelection(m, 17u, isolated, kBit);
    EXPECT_TRUE(isolated.empty());

    std::unordered_set<unsigned> verts;
    PlexarUtility::GetConnectedSelection(m, 12u, verts, kBit); // no neighbour touches a flagged triangle
    EXPECT_EQ(verts.size(), 1u);

    std::unordered_set<unsigned> all(m.Triangles().begin(), m.Triangles().end()), ringT, ringV;
    PlexarUtility::TrisToOneRing(m, all, ringT, ringV);
    EXPECT_TRUE(ringT.empty());
    EXPECT_TRUE(ringV.empty());
    std::vector<unsigned> listT, listV{99};
    PlexarUtility::TrisToOneRing(m, std::unordered_set<unsigned>{8}, listT, listV);
    EXPECT_EQ(listV.size(), 3u); // every corner of the centre triangle touches the ring
    EXPECT_EQ(std::set<unsigned>(listT.begin(), listT.end()).size(), listT.size());

    std::set<unsigned> fan;
    PlexarUtility::GetVOneRings(m, {5}, fan);
    EXPECT_EQ(fan.size(), 6u);
}

TEST(PlexarUtility, BoundaryEdgesOfATriangleSet)
{
    VFTriangleMesh m;
    Grid(m, 2);
    PlexarUtility::ConcurrentSet set{0}, outside, edges;
    PlexarUtility::TrisBoundaryEdges(m, set, outside, edges);
    // Triangle 0's first edge (0, 1) lies on the mesh boundary: only it counts.
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(*edges.begin(), m.FindEdge(0, 1));
    EXPECT_TRUE(outside.empty());
    PlexarUtility::ConcurrentSet centre{1}, out2, edges2;
    PlexarUtility::TrisBoundaryEdges(m, centre, out2, edges2);
    // Triangle 1 = (0, 4, 3): (0, 4) to triangle 0, (4, 3) to triangle 4, (3, 0) on the boundary.
    EXPECT_EQ(edges2.size(), 3u);
    EXPECT_EQ(out2.size(), 2u);
}

TEST(PlexarUtility, TriangleQualityAnglesAndCorners)
{
    struct Case { float base, apexHeight; bool bFails; };
    // Isosceles triangles on a base; sides of 1 and 1 with the stated base.
    auto isosceles = [](float base) {
        const float h = std::sqrt(1 - base * base / 4);
        return std::vector<Vector3f>{Vector3f(0, 0, 0), Vector3f(base, 0, 0), Vector3f(base / 2, h, 0)};
    };
    struct Q { std::vector<Vector3f> p; bool bFails; };
    const float s3 = std::sqrt(3.0f) / 2;
    const Q cases[] = {
        {{Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0.5f, s3, 0)}, false},
        {isosceles(1.9f), false},
        {isosceles(1.99f), true},
        {{Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0.5f, std::sqrt(25 - 0.25f), 0)}, true}, // ratio 5
        {{Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, std::tan(10 * std::numbers::pi_v<float> / 180), 0)},
         true},
    };
    for (const Q& k : cases) {
        VFTriangleMesh m;
        for (const Vector3f& p : k.p)
            m.AppendVertex(p);
        const unsigned t = m.AppendTriangle(0, 1, 2);
        EXPECT_EQ(PlexarUtility::TriangleQualityCheck(m, t, 15, 150, 5), k.bFails);
    }

    EXPECT_NEAR(PlexarUtility::ComputeAngle(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)),
                std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(PlexarUtility::ComputeAngle(Vector3f(0, 0, 0), Vector3f(-1, 0, 0), Vector3f(1, 0, 0)),
                std::numbers::pi, 1e-9);
    EXPECT_EQ(PlexarUtility::ComputeAngle(Vector3f(0, 0, 0), Vector3f(1, 1, 0), Vector3f(1, 1, 0)), 0.0);

    VFTriangleMesh m;
    Grid(m, 1); // triangle 0 = (0, 1, 3)
    EXPECT_EQ(PlexarUtility::GetVertexOfTriangle(m, 0, Vector3f(1, 1, 0)), 3u);
    EXPECT_EQ(PlexarUtility::GetVertexOfTriangle(m, kInvalid, Vector3f(1, 1, 0)), kInvalid);
}

TEST(PlexarUtility, SelectionRepairsAndGrowth)
{
    VFTriangleMesh m;
    Grid(m, 3);
    // Two quads touching only at vertex 5: the selection's boundary passes 5 twice.
    std::set<unsigned> selection{0, 1, 8, 9};
    PlexarUtility::CheckAndFixManifoldBoundariesInSelection(m, selection);
    std::vector<unsigned> fan;
    m.GetVtxTriangles(5, fan, false);
    for (unsigned t : fan)
        EXPECT_TRUE(selection.count(t));

    std::set<unsigned> boundary{0}, one, two;
    PlexarUtility::IncludeTriangleWithTwoNeighbour(m, boundary, std::set<unsigned>{0, 2}, one, two);
    EXPECT_EQ(two, (std::set<unsigned>{3})); // triangle 3 borders both 0 and 2
    EXPECT_EQ(one, (std::set<unsigned>{1}));
    std::set<unsigned> candidates{0, 4}, result;
    PlexarUtility::RemoveFlippedTriangle(m, candidates, {}, result);
    EXPECT_EQ(result, (std::set<unsigned>{4})); // the corner triangle has one neighbour
}

TEST(PlexarUtility, BoundaryLoopsAndFlaggedPaths)
{
    VFTriangleMesh tet; // closed: no boundary
    for (const Vector3f& p : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)})
        tet.AppendVertex(p);
    tet.AppendTriangle(0, 2, 1);
    tet.AppendTriangle(0, 1, 3);
    tet.AppendTriangle(1, 2, 3);
    tet.AppendTriangle(2, 0, 3);
    PlexarUtility::PathList loops{{1}}, paths{{2}};
    PlexarUtility::FindBoundariesWithFlag(tet, kBit, loops, paths);
    EXPECT_TRUE(loops.empty());
    EXPECT_TRUE(paths.empty());

    VFTriangleMesh none;
    Grid(none);
    PlexarUtility::FindBoundariesWithFlag(none, kBit, loops, paths);
    EXPECT_TRUE(loops.empty() && paths.empty()); // nothing flagged

    VFTriangleMesh all;
    Grid(all);
    std::vector<unsigned> every(all.Triangles().begin(), all.Triangles().end());
    Flag(all, every);
    PlexarUtility::FindBoundariesWithFlag(all, kBit, loops, paths);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].size(), 16u);
    EXPECT_EQ(loops[0][0], 0u);
    EXPECT_EQ(loops[0][1], 1u); // along the winding of the seed edge's triangle
    EXPECT_TRUE(paths.empty());

    VFTriangleMesh bottom;
    Grid(bottom);
    Flag(bottom, {0, 2, 4, 6}); // the bottom row's boundary triangles
    PlexarUtility::FindBoundariesWithFlag(bottom, kBit, loops, paths);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], (Path{0, 1, 2, 3, 4, 9})); // triangle 6 also holds the side edge (4, 9)

    // Bottom row and left column: one stretch across the loop's start vertex.
    VFTriangleMesh corner;
    Grid(corner);
    Flag(corner, {0, 2, 4, 6, 1, 9, 17, 25});
    PlexarUtility::FindBoundariesWithFlag(corner, kBit, loops, paths);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], (Path{21, 20, 15, 10, 5, 0, 1, 2, 3, 4, 9}));

    // Two separate stretches come out as two paths, in loop order.
    VFTriangleMesh twoRuns;
    Grid(twoRuns);
    Flag(twoRuns, {2, 31});
    PlexarUtility::FindBoundariesWithFlag(twoRuns, kBit, loops, paths);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], (Path{1, 2}));
}

TEST(PlexarUtility, PathQueriesAndPruning)
{
    VFTriangleMesh m;
    Grid(m);
    Path empty;
    PlexarUtility::ExtendBoundaryPath(m, empty, 0);
    EXPECT_TRUE(empty.empty());
    Path touching{0, 1}; // the first vertex is the last one's first neighbour: nothing to add
    PlexarUtility::ExtendBoundaryPath(m, touching, kInvalid);
    EXPECT_EQ(touching, (Path{0, 1}));
    Path path{2, 1};
    PlexarUtility::ExtendBoundaryPath(m, path, 15);
    EXPECT_EQ(path, (Path{2, 1, 0, 5, 10})); // ends where the stop vertex comes up
    Path around{2, 1};
    PlexarUtility::ExtendBoundaryPath(m, around, kInvalid);
    EXPECT_EQ(around.size(), 16u); // the whole boundary, back to its first vertex

    EXPECT_EQ(PlexarUtility::GetClosestBoundaryPaths(m, {{0, 1}}, false), std::make_pair(-1, -1));
    EXPECT_EQ(PlexarUtility::GetClosestBoundaryPaths(m, {{0, 1}, {1, 2}}, true), std::make_pair(0, 1));
    EXPECT_EQ(PlexarUtility::GetClosestBoundaryPaths(m, {{0}, {24}, {4}, {23}}, false), std::make_pair(1, 3));
    EXPECT_EQ(PlexarUtility::GetClosestBoundaryPaths(m, {{0}, {1}, {6}}, true), std::make_pair(-1, -1));

    EXPECT_EQ(PlexarUtility::GetTrianglesAtBoundaryPathEnds(m, {0}), std::make_pair(kInvalid, kInvalid));
    EXPECT_EQ(PlexarUtility::GetTrianglesAtBoundaryPathEnds(m, {0, 1, 2}), std::make_pair(0u, 2u));
    EXPECT_TRUE(PlexarUtility::GetTrianglesOfBoundary(m, {0, 1}, true).empty());
    EXPECT_EQ(PlexarUtility::GetTrianglesOfBoundary(m, {3, 4, 9}, false), (std::vector<unsigned>{6}));

    PlexarUtility::PathList paths{{0, 1, 2}, {0, 6}, {}};
    PlexarUtility::RemoveNonManifoldPaths(m, paths, false);
    EXPECT_EQ(paths.size(), 3u);
    PlexarUtility::PathList broken{{0, 12}};
    PlexarUtility::RemoveNonManifoldPaths(m, broken, false);
    EXPECT_TRUE(broken.empty());

    // One flagged region with paths of 3, 5 and 4 vertices keeps the longest.
    std::vector<unsigned> every(m.Triangles().begin(), m.Triangles().end());
    Flag(m, every);
    PlexarUtility::PathList grouped{{0, 1, 2}, {5, 10, 15, 20, 21}, {4, 9, 14, 19}};
    PlexarUtility::RemovePathsAdjacentToLongerPaths(m, grouped, kBit);
    ASSERT_EQ(grouped.size(), 1u);
    EXPECT_EQ(grouped[0].size(), 5u);
    PlexarUtility::PathList near{{0, 1}, {24, 23}};
    PlexarUtility::RemovePathsAdjacentToLoops(m, near, {{12, 13, 18}}, kBit);
    EXPECT_TRUE(near.empty());
}
