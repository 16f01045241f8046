// One-rings, boundary and group queries, vertex walks and element iterators.

#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using gsk::IMesh;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using meshcheck::MeshIsConsistent;
constexpr unsigned kInvalid = IMesh::InvalidID;

// Each neighbour in an ordered ring shares an edge with the next one.
void expectRingAdjacent(const VFTriangleMesh& m, const std::vector<unsigned>& ring, bool closed)
{
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        EXPECT_NE(m.FindEdge(ring[i], ring[i + 1]), kInvalid) << i;
    if (closed)
        EXPECT_NE(m.FindEdge(ring.back(), ring.front()), kInvalid);
}

TEST(OneRingTest, OrderedRingOfInteriorVertexIsClosed)
{
    VFTriangleMesh m;
    meshfix::Fan(m);
    std::vector<unsigned> ring;
    bool closed = false;
    ASSERT_TRUE(m.GetVtxOneRingOrdered(0, ring, &closed));
    EXPECT_TRUE(closed);
    ASSERT_EQ(ring.size(), 6u);
    expectRingAdjacent(m, ring, true);
}

TEST(OneRingTest, OrderedRingOfBoundaryVertexRunsBoundaryToBoundary)
{
    VFTriangleMesh m;
    meshfix::Fan(m);
    m.RemoveTriangle(5); // open the fan: centre now has 5 triangles
    m.RemoveTriangle(4);
    m.RemoveTriangle(3);
    std::vector<unsigned> ring;
    bool closed = true;
    ASSERT_TRUE(m.GetVtxOneRingOrdered(0, ring, &closed));
    EXPECT_FALSE(closed);
    ASSERT_EQ(ring.size(), 4u);
    expectRingAdjacent(m, ring, false);
    EXPECT_TRUE(m.IsBoundaryEdge(0, ring.front()));
    EXPECT_TRUE(m.IsBoundaryEdge(0, ring.back()));
}

TEST(OneRingTest, BowTieVertexHasNoProperRing)
{
    std::ostringstream text;
    qvt_debug::get_outputter()->use_stream(&text);
    qvt_debug::set_message_level("general", 1);
    VFTriangleMesh m;
    meshfix::BowTie(m);
    std::vector<unsigned> ring{42};
    EXPECT_FALSE(m.GetVtxOneRingOrdered(0, ring));
    EXPECT_EQ(ring, std::vector<unsigned>{42});
    qvt_debug::set_message_level("general", 0);
    qvt_debug::get_outputter()->use_stdout();
    EXPECT_EQ(text.str(), "Vertex 0 has 4 boundary edges - cannot find proper one-ring\n");
}

TEST(OneRingTest, IsolatedVertexHasEmptyRingsAndOrderedTrianglesAreRefused)
{
    VFTriangleMesh m;
    m.AppendVertex(Vector3f(0, 0, 0));
    std::vector<unsigned> out{7};
    EXPECT_TRUE(m.GetVtxTriangles(0, out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(m.GetVtxOneRing(0, out));
    EXPECT_TRUE(out.empty());
    out = {7};
    EXPECT_FALSE(m.GetVtxTriangles(0, out, true));
    EXPECT_EQ(out, std::vector<unsigned>{7});
}

TEST(OneRingTest, BoundaryFlagFollowsUpdate)
{
    VFTriangleMesh m;
    meshfix::Fan(m);
    m.UpdateAllVertexBoundaryFlags();
    EXPECT_EQ(m.GetVertexFlags(0) & VFTriangleMesh::kBoundaryVertexFlag, 0u);
    EXPECT_NE(m.GetVertexFlags(1) & VFTriangleMesh::kBoundaryVertexFlag, 0u);
}

TEST(WeldTest, WeldingTwoSeparateTrianglesJoinsThemOnOneInteriorEdge)
{
    VFTriangleMesh m;
    for (Vector3f p : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 0),
                       Vector3f(1, -1, 0)})
        m.AppendVertex(p);
    m.AppendTriangle(0, 1, 2);
    m.AppendTriangle(3, 4, 5);
    EXPECT_FALSE(m.WeldBoundaryEdges(0, 1, 0, 1));
    EXPECT_TRUE(m.WeldBoundaryEdges(0, 1, 4, 3));
    EXPECT_EQ(m.GetVertexCount(), 4u);
    EXPECT_EQ(m.GetTriangleCount(), 2u);
    EXPECT_FALSE(m.IsBoundaryEdge(0, 1));
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(WeldTest, MergingTwoCornersOfOneTriangleLeavesRepeatedCorner)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    m.MergeVertices(0, 1);
    const unsigned* c = m.GetTriangle(0);
    EXPECT_EQ(std::count(c, c + 3, 0u), 2);
    EXPECT_FALSE(m.IsVertex(1));
}

struct QueryCase {
    const char* name;
    void (*build)(VFTriangleMesh&);
    unsigned vertex;
    bool boundary;
    bool boundaryManifold;
};

TEST(AdjacencyTest, BoundaryQueriesAgreeWithInterfaceDefaultOnFixtures)
{
    const QueryCase cases[] = {
        {"triangle corner", meshfix::Triangle, 0, true, true},
        {"fan centre", meshfix::Fan, 0, false, true},
        {"fan rim", meshfix::Fan, 3, true, true},
        {"bow-tie centre", meshfix::BowTie, 0, true, false},
        {"tetrahedron", meshfix::Tetrahedron, 2, false, true},
        {"grid inside", meshfix::OpenGrid, 6, false, true},
        {"grid corner", meshfix::OpenGrid, 0, true, true},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh m;
        c.build(m);
        EXPECT_EQ(m.IsBoundaryVertex(c.vertex), c.boundary);
        EXPECT_EQ(m.IMesh::IsBoundaryVertex(c.vertex), c.boundary);
        EXPECT_EQ(m.IsBoundaryManifoldVertex(c.vertex), c.boundaryManifold);
    }
}

TEST(AdjacencyTest, InterfaceDefaultSeesAGapInAFan)
{
    VFTriangleMesh m;
    meshfix::Fan(m);
    m.RemoveTriangle(2);
    EXPECT_TRUE(m.IMesh::IsBoundaryVertex(0));
    VFTriangleMesh single;
    meshfix::Triangle(single);
    EXPECT_TRUE(single.IMesh::IsBoundaryVertex(0));
}

TEST(AdjacencyTest, SingleTriangleHasNoNeighbours)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    unsigned n[3];
    m.GetTriNeighbours(0, n);
    EXPECT_EQ(n[0], kInvalid);
    EXPECT_EQ(n[1], kInvalid);
    EXPECT_EQ(n[2], kInvalid);
    EXPECT_TRUE(m.IsBoundaryTriangle(0));
}

TEST(AdjacencyTest, GroupBoundaryTypes)
{
    VFTriangleMesh m;
    meshfix::Fan(m);
    EXPECT_EQ(m.GetVertexGroupBoundaryType(0), VFTriangleMesh::GroupBoundary_None);
    m.SetTriangleGroup(0, 1);
    EXPECT_EQ(m.GetVertexGroupBoundaryType(0), VFTriangleMesh::GroupBoundary_Edge);
    EXPECT_TRUE(m.IsGroupBoundaryVertex(0));
    EXPECT_TRUE(m.IsGroupBoundaryEdge(0, 1));
    EXPECT_FALSE(m.IsGroupBoundaryEdge(0, 4));
    m.SetTriangleGroup(3, 2);
    EXPECT_EQ(m.GetVertexGroupBoundaryType(0), VFTriangleMesh::GroupBoundary_Corner);
    EXPECT_FALSE(m.HaveSameTriangleGroups(0, 4));
    EXPECT_TRUE(m.HaveSameTriangleGroups(0, 0));
}

TEST(AdjacencyTest, ConnectivityNeedsSharedEdges)
{
    VFTriangleMesh empty;
    EXPECT_FALSE(empty.IsConnected());
    VFTriangleMesh bow;
    meshfix::BowTie(bow);
    EXPECT_FALSE(bow.IsConnected());
    VFTriangleMesh grid;
    meshfix::OpenGrid(grid);
    EXPECT_TRUE(grid.IsConnected());
}

TEST(AdjacencyTest, UnusedEdgeIsReportedAndNotBoundary)
{
    AssertCapture capture;
    VFTriangleMesh m;
    meshfix::Triangle(m);
    EXPECT_FALSE(m.IsBoundaryEdge(17));
    EXPECT_TRUE(capture.contains("m_vEdges.isValid(eID)"));
}

TEST(AdjacencyTest, FindTriangleSharedEdgesCreaseAndOpposites)
{
    VFTriangleMesh m;
    meshfix::Tetrahedron(m);
    EXPECT_EQ(m.FindTriangle(3, 2, 1), 2u);
    EXPECT_EQ(m.FindTriangle(0, 1, 99), kInvalid);
    unsigned shared[3];
    EXPECT_EQ(m.GetSharedEdges(1, 1, shared), 3u);
    EXPECT_EQ(m.GetSharedEdges(0, 1, shared), 1u);
    EXPECT_EQ(shared[0], m.FindEdge(0, 1));
    EXPECT_TRUE(m.IsCreaseEdge(m.FindEdge(0, 1), 0.5f));
    unsigned opp[2];
    EXPECT_EQ(m.GetEdgeOpposingVertices(m.FindEdge(0, 1), opp), 2u);
    EXPECT_EQ(std::min(opp[0], opp[1]), 2u);
    EXPECT_EQ(std::max(opp[0], opp[1]), 3u);
    std::vector<unsigned> nbrs;
    m.GetTriNeighbourTris(0, nbrs);
    std::sort(nbrs.begin(), nbrs.end());
    EXPECT_EQ(nbrs, (std::vector<unsigned>{1, 2, 3}));
}

TEST(AdjacencyTest, BoundaryEdgeVerticesFollowWinding)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    unsigned a, b;
    ASSERT_TRUE(m.GetBoundaryEdgeVertices(m.FindEdge(2, 0), a, b));
    EXPECT_EQ(a, 2u);
    EXPECT_EQ(b, 0u);
}

TEST(AdjacencyTest, VertexWalkCoversInlineAndOverflowEntries)
{
    VFTriangleMesh m;
    m.AppendVertex(Vector3f(0, 0, 0));
    for (int i = 0; i < 10; ++i)
        m.AppendVertex(Vector3f(std::cos(i * 0.6f), std::sin(i * 0.6f), 0));
    for (unsigned i = 0; i < 9; ++i)
        m.AppendTriangle(0, 1 + i, 2 + i);
    IMesh::VertexIteration it;
    it.vID = 0;
    m.BeginVertexTriangles(it);
    std::vector<unsigned> tris;
    for (unsigned t = m.NextVertexTriangle(it); t != kInvalid; t = m.NextVertexTriangle(it))
        tris.push_back(t);
    EXPECT_EQ(tris, (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(m.NextVertexTriangle(it), kInvalid);
    it.vID = 0;
    m.BeginVertexEdges(it);
    std::vector<unsigned> ring;
    for (unsigned v = m.NextVertexNeighbour(it); v != kInvalid; v = m.NextVertexNeighbour(it))
        ring.push_back(v);
    EXPECT_EQ(ring.size(), 10u);
    std::vector<unsigned> edges;
    bool closed = true;
    EXPECT_TRUE(m.GetVtxEdges(0, edges, true, &closed));
    EXPECT_FALSE(closed);
    EXPECT_EQ(edges.size(), 10u);
}

TEST(ElementIteratorTest, RangeLoopsVisitUsedIDsOnly)
{
    VFTriangleMesh m;
    const IMesh& asInterface = m;
    {
        IMesh::ITriIterator it(asInterface), end(asInterface, false);
        EXPECT_TRUE(it == end);
    }
    meshfix::Grid(m, 2);
    m.RemoveTriangle(0);
    m.RemoveTriangle(5);
    std::vector<unsigned> visited;
    for (IMesh::ITriIterator it(asInterface), end(asInterface, false); it != end; ++it)
        visited.push_back(*it);
    EXPECT_EQ(visited, (std::vector<unsigned>{1, 2, 3, 4, 6, 7}));
    std::vector<unsigned> byRange;
    for (auto it = asInterface.BeginTriangles(), end = asInterface.EndTriangles(); it != end; ++it)
        byRange.push_back(*it);
    EXPECT_EQ(byRange, visited);
    std::vector<unsigned> vertices;
    for (auto it = asInterface.BeginVertices(), end = asInterface.EndVertices(); it != end; ++it)
        vertices.push_back(*it);
    EXPECT_EQ(vertices, (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 7, 8})); // 6 left with triangle 5
    IMesh::IVtxIterator v(asInterface);
    IMesh::IVtxIterator copy(v);
    ++copy;
    EXPECT_EQ(*v, 0u);
    EXPECT_EQ(*copy, 1u);
    v = copy;
    EXPECT_EQ(*v, 1u);
}

} // namespace
