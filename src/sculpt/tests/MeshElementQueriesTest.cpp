// Group listings, per-triangle flag bits and the element questions that
// the topology interface and the tools ask of single triangles and edges.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gsk::IMesh;
using gsk::VFTriangleMesh;
constexpr unsigned kInvalid = IMesh::InvalidID;

// Groups are listed once each and ascending, triangles of a group
// ascending; removed triangles no longer count, and both lists are
// appended to, not replaced.
TEST(MeshElementQueries, GroupListingsFollowTheUsedTriangles)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 2); // triangles 0..7
    const unsigned groups[8] = {7, 3, 3, 0, 7, 3, 0, 7};
    for (unsigned t = 0; t < 8; ++t)
        m.SetTriangleGroup(t, groups[t]);
    m.RemoveTriangle(3);

    struct Case {
        unsigned group;
        std::vector<unsigned> triangles;
    };
    const Case cases[] = {{0, {6}}, {3, {1, 2, 5}}, {7, {0, 4, 7}}, {5, {}}};
    for (const Case& c : cases) {
        std::vector<unsigned> tris = {99};
        m.GetGroupTriangles(c.group, tris);
        std::vector<unsigned> expected = {99};
        expected.insert(expected.end(), c.triangles.begin(), c.triangles.end());
        EXPECT_EQ(tris, expected) << "group " << c.group;
    }
    std::vector<unsigned> ids = {42};
    m.GetGroupIDs(ids);
    EXPECT_EQ(ids, (std::vector<unsigned>{42, 0, 3, 7}));

    VFTriangleMesh empty;
    std::vector<unsigned> none;
    empty.GetGroupIDs(none);
    EXPECT_TRUE(none.empty());
}

// Every triangle's three sides name the edges joining its corners in order,
// and only the winding direction counts as a directed side.
TEST(MeshElementQueries, TriangleSidesAgreeWithTheEdgeRecords)
{
    for (const auto& fixture : meshfix::All()) {
        SCOPED_TRACE(fixture.name);
        VFTriangleMesh m;
        fixture.build(m);
        for (unsigned t : m.Triangles()) {
            const unsigned* c = m.GetTriangle(t);
            unsigned e[3];
            ASSERT_TRUE(m.GetTriEdges(t, e));
            for (int k = 0; k < 3; ++k) {
                const unsigned a = c[k], b = c[(k + 1) % 3];
                unsigned ends[2];
                m.GetEdgeVertices(e[k], ends);
                EXPECT_EQ(std::min(a, b), ends[0]);
                EXPECT_EQ(std::max(a, b), ends[1]);
                EXPECT_TRUE(m.HasDirectedEdge(t, a, b));
                EXPECT_FALSE(m.HasDirectedEdge(t, b, a));
                EXPECT_EQ(m.GetTriangleVertex(t, k), a);
            }
        }
    }
}

// A degenerate triangle has a side without an edge: the side reads as
// InvalidID and the answer is false.
TEST(MeshElementQueries, DegenerateTriangleHasAMissingSide)
{
    AssertCapture capture; // the degenerate append is reported
    VFTriangleMesh m;
    meshfix::Triangle(m);
    const unsigned t = m.AppendTriangle(0, 0, 2);
    unsigned e[3];
    EXPECT_FALSE(m.GetTriEdges(t, e));
    EXPECT_EQ(e[0], kInvalid);
    EXPECT_NE(e[1], kInvalid);
}

// Exactly the edges with a third triangle are non-manifold; the whole
// triangle list of such an edge is readable.
TEST(MeshElementQueries, NonManifoldEdgesAndTheirTriangleLists)
{
    VFTriangleMesh m;
    meshfix::NonManifoldEdge(m);
    const unsigned fin = m.FindEdge(0, 1);
    for (unsigned e : m.Edges())
        EXPECT_EQ(m.IsNonManifold(e), e == fin) << e;
    EXPECT_FALSE(m.IsNonManifold(kInvalid));

    unsigned ends[2];
    std::vector<unsigned> tris = {99};
    m.GetEdgeVerticesAndTriangleList(fin, ends, tris);
    EXPECT_EQ(ends[0], 0u);
    EXPECT_EQ(ends[1], 1u);
    EXPECT_EQ(tris, (std::vector<unsigned>{0, 1, 2}));

    m.RemoveTriangle(1);
    EXPECT_FALSE(m.IsNonManifold(fin));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
}

// One bit of one triangle changes (the bit number taken modulo 32); an ID
// that names no triangle is reported, and one past the list is not written.
TEST(MeshElementQueries, TriangleFlagBitsOfSingleTriangles)
{
    VFTriangleMesh m;
    meshfix::Fan(m);
    ASSERT_TRUE(m.AllocateBitT(5));
    m.SetTriangleFlags(2, 0x1u);
    m.SetTriangleFlag(2, 5);
    m.SetTriangleFlag(2, 33); // bit 1
    EXPECT_EQ(m.GetTriangleFlags(2), 0x23u);
    EXPECT_EQ(m.GetTriangleFlags(1), 0u);
    m.ClearTriangleFlag(2, 0);
    EXPECT_EQ(m.GetTriangleFlags(2), 0x22u);

    m.SetTriangleFlags(4, 0x10u);
    ASSERT_TRUE(m.RemoveTriangle(4));
    AssertCapture capture;
    m.SetTriangleFlag(kInvalid, 3);
    m.ClearTriangleFlag(m.GetMaxTriangleID(), 3);
    // A freed slot is refused too: its stale record is not written.
    m.SetTriangleFlag(4, 3);
    m.ClearTriangleFlag(4, 4);
    EXPECT_EQ(m.GetTriangleFlags(4), 0x10u);
    EXPECT_EQ(capture.reports.size(), 4u);
    EXPECT_TRUE(capture.contains("m_vTriangles.isValid(tID)"));
    EXPECT_FALSE(m.AllocateBitT(5));
    m.ReleaseTriangleFlagBit(5);
}

} // namespace

namespace {

// Takes the vertices whose ID is even.
struct EvenIDs : gsk::ValidityFunction<unsigned> {
    bool IsValid(const unsigned& id) override { return id % 2 == 0; }
};

} // namespace

// Setting a group raises the bound past it and never lowers it; a fresh
// group is the bound itself, which then moves on.
TEST(MeshElementQueries, GroupBoundFollowsGroupsAndAllocations)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 1);
    EXPECT_EQ(m.GetNextGroupID(), 1u);
    m.SetTriangleGroup(0, 6);
    EXPECT_EQ(m.GetNextGroupID(), 7u);
    m.SetTriangleGroup(1, 2);
    EXPECT_EQ(m.GetNextGroupID(), 7u);
    EXPECT_EQ(m.AllocateGroupID(), 7u);
    EXPECT_EQ(m.AllocateGroupID(), 8u);
    EXPECT_EQ(m.GetNextGroupID(), 9u);
    m.Clear();
    EXPECT_EQ(m.AllocateGroupID(), 1u);
}

// Both sides of an interior edge, one side of a boundary edge; the extra IDs
// come along only when asked for, and a non-manifold edge is reported.
TEST(MeshElementQueries, EdgeGroupsOfBothSides)
{
    VFTriangleMesh m;
    m.AppendVertex(gsk::Vector3f(0, 0, 0));
    m.AppendVertex(gsk::Vector3f(1, 0, 0));
    m.AppendVertex(gsk::Vector3f(0, 1, 0));
    m.AppendVertex(gsk::Vector3f(1, 1, 0));
    m.AppendTriangle(0, 1, 2, 4, 40);
    m.AppendTriangle(2, 1, 3, 5, 50);

    struct Case {
        unsigned a, b;
        unsigned groups[2];
        unsigned extras[2];
    };
    const Case cases[] = {{1, 2, {4, 5}, {40, 50}}, {0, 1, {4, kInvalid}, {40, kInvalid}},
                          {1, 3, {5, kInvalid}, {50, kInvalid}}};
    for (const Case& c : cases) {
        const unsigned eID = m.FindEdge(c.a, c.b);
        unsigned groups[2] = {0, 0}, extras[2] = {0, 0};
        m.GetEdgeGroups(eID, groups);
        EXPECT_EQ(groups[0], c.groups[0]) << c.a << "-" << c.b;
        EXPECT_EQ(groups[1], c.groups[1]) << c.a << "-" << c.b;
        m.GetEdgeGroups(eID, groups, extras);
        EXPECT_EQ(extras[0], c.extras[0]) << c.a << "-" << c.b;
        EXPECT_EQ(extras[1], c.extras[1]) << c.a << "-" << c.b;
    }

    VFTriangleMesh fin;
    meshfix::NonManifoldEdge(fin);
    AssertCapture capture;
    unsigned groups[2];
    fin.GetEdgeGroups(fin.FindEdge(0, 1), groups);
    EXPECT_TRUE(capture.contains("e.nTriangles.size() <= 2"));
}

// Used IDs only, ascending, appended after what the list held, and only
// those the filter takes.
TEST(MeshElementQueries, VertexIDsSkipFreeSlotsAndFollowTheFilter)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 1); // vertices 0..3, triangles (0, 1, 3), (0, 3, 2)
    m.RemoveTriangle(1); // frees vertex 2

    std::vector<unsigned> ids = {9};
    m.GetVertexIDs(ids);
    EXPECT_EQ(ids, (std::vector<unsigned>{9, 0, 1, 3}));

    EvenIDs even;
    std::vector<unsigned> evens;
    m.GetVertexIDs(evens, &even);
    EXPECT_EQ(evens, (std::vector<unsigned>{0}));
}

// The listed vertices grow by their one-rings into one sorted list without
// repeats; an isolated list entry of a fan's rim reaches the centre.
TEST(MeshElementQueries, ExpandToOneRingSortsAndDropsRepeats)
{
    VFTriangleMesh m;
    meshfix::Fan(m); // centre 0, rim 1..6

    struct Case {
        std::vector<unsigned> in, out;
    };
    const Case cases[] = {{{}, {}},
                          {{1}, {0, 1, 2, 6}},
                          {{3, 1, 3}, {0, 1, 2, 3, 4, 6}},
                          {{0}, {0, 1, 2, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        std::vector<unsigned> v = c.in;
        m.ExpandToOneRing(v);
        EXPECT_EQ(v, c.out) << "from " << c.in.size() << " vertices";
    }
}
