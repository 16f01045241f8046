// What flips, splits, pokes, joins, reversals and collapses produce.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using gsk::IMesh;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using meshcheck::MeshIsConsistent;
using meshcheck::Snapshot;
constexpr unsigned kInvalid = IMesh::InvalidID;

std::set<std::pair<unsigned, unsigned>> edgeSet(const VFTriangleMesh& m)
{
    std::set<std::pair<unsigned, unsigned>> s;
    for (unsigned e : m.Edges())
        s.insert({m.GetEdgeRecord(e).nVertices[0], m.GetEdgeRecord(e).nVertices[1]});
    return s;
}

// Every interior edge is used once in each direction: consistent winding.
bool consistentlyWound(const VFTriangleMesh& m)
{
    std::set<std::pair<unsigned, unsigned>> directed;
    for (unsigned t : m.Triangles()) {
        const unsigned* c = m.GetTriangle(t);
        for (int k = 0; k < 3; ++k)
            if (!directed.insert({c[k], c[(k + 1) % 3]}).second)
                return false;
    }
    return true;
}

TEST(FlipTest, FlippingSquareDiagonalTwiceRestoresEdges)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 1); // triangles (0,1,3) and (0,3,2)
    const auto before = edgeSet(m);
    gsk::EdgeFlipInfo info;
    VFTriangleMesh n;
    meshfix::Grid(n, 1);
    ASSERT_TRUE(n.GetEdgeFlipInfo(0, 3, info));
    ASSERT_TRUE(n.FlipEdge(n.FindEdge(0, 3), &info));
    EXPECT_EQ(info.newT[0], info.origT[0]);
    EXPECT_EQ(n.FindEdge(0, 3), kInvalid);
    EXPECT_NE(n.FindEdge(1, 2), kInvalid);
    EXPECT_TRUE(consistentlyWound(n));
    EXPECT_TRUE(MeshIsConsistent(n));
    ASSERT_TRUE(n.FlipEdge(1, 2));
    EXPECT_EQ(edgeSet(n), before);
    EXPECT_TRUE(n.IsTriangle(0));
    EXPECT_TRUE(n.IsTriangle(1));
}

TEST(FlipTest, RefusedFlipsLeaveMeshUnchanged)
{
    struct Case {
        const char* name;
        void (*build)(VFTriangleMesh&);
        unsigned a, b;
    } cases[] = {
        {"boundary edge", meshfix::Triangle, 0, 1},
        {"three triangles on edge", meshfix::NonManifoldEdge, 0, 1},
        {"opposites already joined", meshfix::Tetrahedron, 0, 1},
        {"no such edge", meshfix::OpenGrid, 0, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh m;
        c.build(m);
        const std::string before = Snapshot(m);
        EXPECT_FALSE(m.FlipEdge(c.a, c.b));
        EXPECT_EQ(Snapshot(m), before);
    }
}

TEST(FlipTest, InconsistentWindingIsRefused)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 1);
    m.ReverseTriangle(1);
    gsk::EdgeFlipInfo info;
    EXPECT_FALSE(m.GetEdgeFlipInfo(0, 3, info));
}

TEST(SplitTest, InteriorSplitAddsMidpointAndTwoTriangles)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 1);
    m.SetNormal(0, Vector3f(1, 0, 0));
    m.SetNormal(3, Vector3f(0, 1, 0));
    m.SetTriangleGroup(1, 6);
    gsk::EdgeSplitInfo info;
    ASSERT_TRUE(m.SplitEdge(0, 3, &info, false));
    EXPECT_EQ(m.GetTriangleCount(), 4u);
    EXPECT_EQ(info.origT, (std::vector<unsigned>{0, 1}));
    ASSERT_EQ(info.newT.size(), 2u);
    EXPECT_EQ(m.GetTriangleGroup(info.newT[1]), 6u);
    EXPECT_GE(m.GetNextGroupID(), 7u);
    Vector3f p, n;
    m.GetVertex(info.vNew, p, &n);
    EXPECT_EQ(p, Vector3f(0.5f, 0.5f, 0));
    EXPECT_FLOAT_EQ(n.X(), 0.70710677f);
    EXPECT_EQ(m.GetVertexFlags(info.vNew) & VFTriangleMesh::kBoundaryVertexFlag, 0u);
    EXPECT_TRUE(consistentlyWound(m));
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(SplitTest, BoundarySplitNeedsPermissionAndMarksNewVertex)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    EXPECT_FALSE(m.SplitEdge(0, 1, nullptr, false));
    gsk::EdgeSplitInfo info;
    ASSERT_TRUE(m.SplitEdge(0, 1, &info, true));
    EXPECT_EQ(m.GetTriangleCount(), 2u);
    EXPECT_NE(m.GetVertexFlags(info.vNew) & VFTriangleMesh::kBoundaryVertexFlag, 0u);
}

TEST(SplitTest, NewTrianglesTakeTheGivenIDs)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 1);
    const unsigned wanted[2] = {9, 5};
    gsk::EdgeSplitInfo info;
    ASSERT_TRUE(m.SplitEdge(m.FindEdge(0, 3), &info, false, wanted));
    EXPECT_EQ(info.newT, (std::vector<unsigned>{9, 5}));
    EXPECT_TRUE(m.IsTriangle(9));
    EXPECT_TRUE(m.IsTriangle(5));
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(PokeTest, PokeAtCentroidMakesThreeTrianglesAndFreesOrReusesTheID)
{
    const float third[3] = {1 / 3.f, 1 / 3.f, 1 / 3.f};
    VFTriangleMesh m;
    meshfix::Triangle(m);
    m.SetTriangleGroup(0, 3);
    unsigned made[3];
    m.PokeTriangle(0, third, nullptr, made);
    EXPECT_EQ(made[0], 0u); // the freed ID is the first one handed out again
    EXPECT_EQ(m.GetTriangleCount(), 3u);
    for (unsigned t : made)
        EXPECT_EQ(m.GetTriangleGroup(t), 3u);
    Vector3f p;
    m.GetVertex(3, p);
    EXPECT_FLOAT_EQ(p.X(), 1 / 3.f);
    EXPECT_TRUE(consistentlyWound(m));
    EXPECT_TRUE(MeshIsConsistent(m));

    VFTriangleMesh r;
    meshfix::Triangle(r);
    const unsigned use[3] = {0, 4, 2};
    r.PokeTriangle(0, third, use, made);
    EXPECT_EQ(made[0], 0u);
    EXPECT_EQ(made[1], 4u);
    EXPECT_TRUE(MeshIsConsistent(r));
}

TEST(JoinTest, JoiningBoundaryEdgesAddsOneOrTwoTriangles)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 2);
    // Two boundary edges sharing vertex 1: (0,1) and (1,2).
    ASSERT_TRUE(m.JoinBoundaryEdges(0, 1, 1, 2));
    EXPECT_EQ(m.GetTriangleCount(), 9u);
    EXPECT_TRUE(MeshIsConsistent(m));

    VFTriangleMesh two;
    for (Vector3f p : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, -1, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0),
                       Vector3f(0, 2, 0)})
        two.AppendVertex(p);
    two.AppendTriangle(0, 2, 1);
    two.AppendTriangle(3, 5, 4);
    ASSERT_TRUE(two.JoinBoundaryEdges(0, 1, 3, 4));
    EXPECT_EQ(two.GetTriangleCount(), 4u);
    EXPECT_TRUE(consistentlyWound(two));
    EXPECT_TRUE(MeshIsConsistent(two));
    EXPECT_FALSE(two.JoinBoundaryEdges(0, 1, 0, 1));
    EXPECT_FALSE(two.JoinBoundaryEdges(0, 1, kInvalid, 4));
}

TEST(ReverseTest, ReversingTwiceRestoresEverythingIncludingNormals)
{
    VFTriangleMesh m;
    meshfix::Tetrahedron(m);
    m.SetNormal(1, Vector3f(0.f, 2.f, -3.f));
    const std::string before = Snapshot(m);
    m.ReverseOrientation(true);
    Vector3f n;
    m.GetNormal(1, n);
    EXPECT_TRUE(std::signbit(n.X()));
    EXPECT_EQ(n.Y(), -2.f);
    m.ReverseOrientation(true);
    m.GetNormal(1, n);
    EXPECT_EQ(n, Vector3f(0.f, 2.f, -3.f));
    EXPECT_FALSE(std::signbit(n.X()));
    EXPECT_EQ(Snapshot(m), before);
}

TEST(CollapseTest, IsolatedTriangleRefusesEveryEdge)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    for (unsigned e : {0u, 1u, 2u}) {
        EXPECT_FALSE(m.CanCollapseEdge(e, nullptr, true));
        EXPECT_FALSE(m.CanCollapseEdge(e, nullptr, false));
    }
}

TEST(CollapseTest, StripOneTriangleWideRefusesInteriorEdge)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 1);
    EXPECT_FALSE(m.CanCollapseEdge(m.FindEdge(0, 3), nullptr, false));
}

TEST(CollapseTest, DuplicateTriangleOnEdgeWarnsAndRefuses)
{
    VFTriangleMesh m;
    meshfix::Fan(m);
    // a second copy of triangle (0,1,2), wound the other way, sharing edge 0-1
    m.AppendTriangle(0, 2, 1);
    testing::internal::CaptureStderr();
    std::vector<unsigned> tris{0, 6};
    EXPECT_FALSE(m.CanCollapseInteriorEdge(tris, 0, 1));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARNING: Duplicate triangle found during collapse\n");
}

TEST(CollapseTest, CommonNeighbourOutsideTheEdgeTrianglesIsRefused)
{
    // A closed fan with an extra triangle joining rim vertices 1 and 3:
    // collapsing 0-1 would join 3 to itself through two sheets.
    VFTriangleMesh m;
    meshfix::Fan(m);
    const unsigned extra = m.AppendVertex(Vector3f(1, 2, 0));
    m.AppendTriangle(1, 3, extra);
    EXPECT_FALSE(m.CanCollapseEdge(m.FindEdge(0, 1), nullptr, false));
    EXPECT_TRUE(m.CanCollapseEdge(m.FindEdge(0, 4), nullptr, false));
}

TEST(CollapseTest, InteriorCollapseKeepsFirstCornerAndMovesItToMidpoint)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    const unsigned e = m.FindEdge(6, 12); // interior diagonal
    ASSERT_TRUE(m.CanCollapseEdge(e, nullptr, false));
    unsigned erased, kept;
    m.CollapseEdge(e, &erased, &kept, 0, nullptr);
    EXPECT_EQ(kept, 6u);
    EXPECT_EQ(erased, 12u);
    EXPECT_FALSE(m.IsVertex(12));
    Vector3f p;
    m.GetVertex(6, p);
    EXPECT_EQ(p, Vector3f(1.5f, 1.5f, 0));
    EXPECT_EQ(m.GetTriangleCount(), 30u);
    EXPECT_TRUE(consistentlyWound(m));
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(CollapseTest, BoundaryVertexSurvivesAndStaysPutInInteriorCollapse)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    const unsigned e = m.FindEdge(1, 6); // 1 on the border, 6 inside
    ASSERT_TRUE(m.CanCollapseEdge(e, nullptr, false));
    unsigned erased, kept;
    m.CollapseEdge(e, &erased, &kept);
    EXPECT_EQ(kept, 1u);
    Vector3f p;
    m.GetVertex(1, p);
    EXPECT_EQ(p, Vector3f(1, 0, 0));
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(CollapseTest, BoundaryCollapseKeepsSmallerIDAtMidpoint)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    const unsigned e = m.FindEdge(1, 2);
    EXPECT_FALSE(m.CanCollapseEdge(e, nullptr, false));
    ASSERT_TRUE(m.CanCollapseEdge(e, nullptr, true));
    unsigned erased, kept;
    m.CollapseEdge(e, &erased, &kept);
    EXPECT_EQ(kept, 1u);
    EXPECT_EQ(erased, 2u);
    Vector3f p;
    m.GetVertex(1, p);
    EXPECT_EQ(p, Vector3f(1.5f, 0, 0));
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(CollapseTest, CollapseInfoHonoursHintAndReportsFixedness)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    const unsigned e = m.FindEdge(1, 6);
    gsk::EdgeCollapseInfo hinted;
    EXPECT_TRUE(m.GetEdgeCollapseInfo(e, hinted, false, 6));
    EXPECT_EQ(hinted.bKeepFixed, 0);
    ASSERT_EQ(hinted.vIncidentTriangles.size(), 2u);
    EXPECT_LT(hinted.vIncidentTriangles[0], hinted.vIncidentTriangles[1]);
    EXPECT_EQ(m.GetTriVertexID(hinted.vIncidentTriangles[0], hinted.nKeep0), 6u);
    gsk::EdgeCollapseInfo plain;
    EXPECT_TRUE(m.GetEdgeCollapseInfo(e, plain, false, kInvalid));
    EXPECT_EQ(plain.bKeepFixed, 1);
    EXPECT_EQ(m.GetTriVertexID(plain.vIncidentTriangles[0], plain.nKeep0), 1u);
    unsigned erased, kept;
    ASSERT_TRUE(m.CanCollapseEdge(e, &hinted, false));
    m.CollapseEdge(e, &erased, &kept, 0, &hinted);
    EXPECT_EQ(kept, 6u);
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(CollapseTest, GroupAwareInfoFixesGroupBorderVertices)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    // Triangles of the left half get group 1: vertices on x = 2 lie on the border.
    for (unsigned t : m.Triangles())
        if (m.GetTriCentroid(t).X() < 2)
            m.SetTriangleGroup(t, 1);
    const unsigned e = m.FindEdge(7, 12); // 12 = (2, 2) on the border, 7 = (2, 1)... both border
    gsk::EdgeCollapseInfo info;
    EXPECT_FALSE(m.GetEdgeCollapseInfo(e, info, true, kInvalid));
    const unsigned e2 = m.FindEdge(12, 13); // (2,2) border, (3,2) inside group 0
    gsk::EdgeCollapseInfo info2;
    EXPECT_TRUE(m.GetEdgeCollapseInfo(e2, info2, true, kInvalid));
    EXPECT_EQ(info2.bKeepFixed, 1);
    EXPECT_EQ(m.GetTriVertexID(info2.vIncidentTriangles[0], info2.nKeep0), 12u);
    gsk::EdgeCollapseInfo blind;
    EXPECT_FALSE(m.GetEdgeCollapseInfo(e2, blind, false, kInvalid));
}

} // namespace
