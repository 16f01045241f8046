// Boundary edges traced into loops along the winding, bow-tie walks cut into
// simple loops, and the whole-mesh finder's report of a failed trace.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/BoundaryLoopSplit.h"
#include "sculpt/libgeometry/mesh_processing/BoundaryTrace.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using gsk::VFTriangleMesh;
using Loops = std::vector<std::vector<unsigned>>;

namespace {

std::set<unsigned> BoundaryEdges(const VFTriangleMesh& m)
{
    std::set<unsigned> edges;
    for (unsigned e : m.Edges())
        if (m.IsBoundaryEdge(e))
            edges.insert(e);
    return edges;
}

// Every step a -> b of the loop is a directed edge of a triangle (of the ROI
// when given) and no vertex repeats.
void ExpectSimpleAndAlongWinding(const VFTriangleMesh& m, const std::vector<unsigned>& loop,
                                 const std::set<unsigned>* pROI = nullptr)
{
    ASSERT_GE(loop.size(), 3u);
    std::set<unsigned> distinct(loop.begin(), loop.end());
    EXPECT_EQ(distinct.size(), loop.size());
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const unsigned a = loop[i], b = loop[(i + 1) % loop.size()];
        bool bFound = false;
        for (unsigned t : m.Triangles()) {
            if (pROI != nullptr && pROI->count(t) == 0)
                continue;
            unsigned tri[3];
            m.GetTriangle(t, tri);
            for (int k = 0; k < 3; ++k)
                bFound = bFound || (tri[k] == a && tri[(k + 1) % 3] == b);
        }
        EXPECT_TRUE(bFound) << a << " -> " << b;
    }
}

} // namespace

TEST(BoundaryLoopSplit, CutsAtRepeatedVerticesInOrder)
{
    VFTriangleMesh none;
    std::vector<unsigned> loop1, loop2;
    SplitLoopAtVertex(none, {1, 2, 3, 1, 4, 5}, 1, loop1, loop2);
    EXPECT_EQ(loop1, (std::vector<unsigned>{1, 4, 5}));
    EXPECT_EQ(loop2, (std::vector<unsigned>{1, 2, 3}));

    // A vertex met three times ends as three simple loops; the mesh has none
    // of the edges, so orientation is reported undecided and skipped.
    AssertCapture capture;
    std::vector<unsigned> walk{1, 2, 3, 1, 4, 5, 1, 6, 7};
    Loops loops{{99}};
    SplitBoundaryLoop(none, walk, loops, nullptr);
    EXPECT_TRUE(walk.empty());
    ASSERT_EQ(loops.size(), 4u);
    EXPECT_EQ(loops[0], (std::vector<unsigned>{99}));
    EXPECT_EQ(loops[1], (std::vector<unsigned>{1, 6, 7}));
    EXPECT_EQ(loops[2], (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(loops[3], (std::vector<unsigned>{1, 4, 5}));
    EXPECT_TRUE(capture.contains("orient_ok"));
}

TEST(BoundaryLoopSplit, TurnsLoopsToTheWindingOfTheirFirstEdge)
{
    VFTriangleMesh m;
    meshfix::Triangle(m); // (0, 1, 2)
    Loops loops;
    std::vector<unsigned> along{0, 1, 2}, against{0, 2, 1};
    SplitBoundaryLoop(m, along, loops, nullptr);
    SplitBoundaryLoop(m, against, loops, nullptr);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0], (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(loops[1], (std::vector<unsigned>{1, 2, 0}));
}

TEST(BoundaryTrace, TracesClosedBoundariesAlongTheWinding)
{
    struct Case
    {
        const char* name;
        void (*build)(VFTriangleMesh&);
        std::size_t nLoops;
    };
    const Case cases[] = {
        {"grid", [](VFTriangleMesh& m) { meshfix::Grid(m, 4); }, 1},
        {"grid with two holes",
         [](VFTriangleMesh& m) {
             meshfix::Grid(m, 6);
             m.RemoveTriangle(14);
             m.RemoveTriangle(15);
             m.RemoveTriangle(52);
         },
         3},
        {"bow tie", meshfix::BowTie, 2},
        {"closed tetrahedron", meshfix::Tetrahedron, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh m;
        c.build(m);
        Loops loops;
        ASSERT_TRUE(TraceBoundary(m, BoundaryEdges(m), loops, nullptr));
        ASSERT_EQ(loops.size(), c.nLoops);
        std::size_t nVertices = 0;
        for (const auto& loop : loops) {
            ExpectSimpleAndAlongWinding(m, loop);
            nVertices += loop.size();
        }
        EXPECT_EQ(nVertices, BoundaryEdges(m).size()); // one step per boundary edge
    }
}

TEST(BoundaryTrace, FailuresLeaveTheOutputAlone)
{
    AssertCapture capture;
    VFTriangleMesh grid;
    meshfix::Grid(grid, 3);
    std::set<unsigned> open = BoundaryEdges(grid);
    open.erase(open.begin()); // an open chain of edges
    Loops loops{{7, 7, 7}};
    EXPECT_FALSE(TraceBoundary(grid, open, loops, nullptr));
    EXPECT_EQ(loops.size(), 1u);
    EXPECT_TRUE(TraceBoundary(grid, std::set<unsigned>{}, loops, nullptr));
    EXPECT_EQ(loops.size(), 1u);

    // A non-manifold edge: refused without a region; with a region holding
    // one of its triangles it is traced like any other.
    VFTriangleMesh fin;
    meshfix::NonManifoldEdge(fin);
    const unsigned eFin = fin.FindEdge(0, 1);
    std::set<unsigned> edges{eFin, fin.FindEdge(1, 2), fin.FindEdge(2, 0)};
    EXPECT_FALSE(TraceBoundary(fin, edges, loops, nullptr));
    EXPECT_TRUE(capture.contains("false"));
    const std::set<unsigned> roi{0};
    ASSERT_TRUE(TraceBoundary(fin, edges, &roi, loops));
    ASSERT_EQ(loops.size(), 2u);
    ExpectSimpleAndAlongWinding(fin, loops[1], &roi);
}

// A whole-mesh search whose boundary cannot be traced into loops (three
// boundary edges meet at each end of a fin) reports the failure instead of a
// mesh without holes.
TEST(BoundaryTrace, WholeMeshFinderReportsAFailedTrace)
{
    AssertCapture capture;
    VFTriangleMesh fin;
    meshfix::NonManifoldEdge(fin);
    Loops loops{{5}};
    EXPECT_FALSE(MeshUtils::FindBoundaryLoops(fin, loops));
    EXPECT_EQ(loops, (Loops{{5}}));

    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    EXPECT_TRUE(MeshUtils::FindBoundaryLoops(grid, loops));
    EXPECT_EQ(loops.size(), 2u);
}
