// Whole-mesh clean-up passes, sliver and valence clean-up, validation,
// interpolation and statistics.

#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>

namespace {

using gsk::IMesh;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using meshcheck::MeshIsConsistent;
using meshcheck::Snapshot;

struct DebugText {
    std::ostringstream text;
    DebugText()
    {
        qvt_debug::get_outputter()->use_stream(&text);
        qvt_debug::set_message_level("general", 1);
    }
    ~DebugText()
    {
        qvt_debug::set_message_level("general", 0);
        qvt_debug::get_outputter()->use_stdout();
    }
};

TEST(CleanupTest, BowTieIsSplitIntoTwoFans)
{
    AssertCapture quiet;
    DebugText log;
    VFTriangleMesh m;
    meshfix::BowTie(m);
    m.DisconnectNonmanifoldBoundaryVertices();
    EXPECT_EQ(m.GetVertexCount(), 8u);
    EXPECT_FALSE(m.IsConnected());
    for (unsigned v : m.Vertices())
        EXPECT_TRUE(m.IsBoundaryManifoldVertex(v)) << v;
    Vector3f a, b;
    m.GetVertex(0, a);
    m.GetVertex(7, b);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(MeshIsConsistent(m));
    EXPECT_NE(log.text.str().find("vertex 0 connected to 4 triangles in 2 spans\n"), std::string::npos);
    EXPECT_NE(log.text.str().find("repaired 1 vertices\n"), std::string::npos);
}

TEST(CleanupTest, ManifoldMeshIsLeftAlone)
{
    DebugText log;
    VFTriangleMesh m;
    meshfix::OpenGrid(m);
    const std::string before = Snapshot(m);
    m.DisconnectNonmanifoldBoundaryVertices();
    EXPECT_EQ(Snapshot(m), before);
    EXPECT_EQ(log.text.str(), "[DisconnectNonmanifoldBoundaryVertices] repaired 0 vertices\n");
}

TEST(CleanupTest, DuplicateTrianglesKeepFirstOrVanishAll)
{
    auto build = [](VFTriangleMesh& m) {
        meshfix::Triangle(m);
        m.AppendTriangle(0, 1, 2);
        m.AppendTriangle(2, 1, 0);
    };
    {
        DebugText log;
        VFTriangleMesh m;
        build(m);
        m.RemoveDuplicateTriangles();
        EXPECT_EQ(m.GetTriangleCount(), 1u);
        EXPECT_TRUE(m.IsTriangle(0));
        EXPECT_EQ(log.text.str(), "Removed 2 tris\n");
        EXPECT_TRUE(MeshIsConsistent(m));
    }
    VFTriangleMesh all;
    build(all);
    all.RemoveAllDuplicatedTriangles();
    EXPECT_EQ(all.GetTriangleCount(), 0u);
    EXPECT_TRUE(MeshIsConsistent(all));
}

TEST(CleanupTest, DanglingTrianglesPeelOpenSurfacesButNotClosedOnes)
{
    VFTriangleMesh square;
    meshfix::Grid(square, 1);
    square.RemoveDanglingTriangles();
    EXPECT_EQ(square.GetTriangleCount(), 0u);
    VFTriangleMesh closed;
    meshfix::Tetrahedron(closed);
    closed.RemoveDanglingTriangles();
    EXPECT_EQ(closed.GetTriangleCount(), 4u);
}

TEST(CleanupTest, ExcludedTriangleMarksAndAxisPermutation)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 1);
    std::set<unsigned> none;
    m.SetExcludedTriangles(&none);
    EXPECT_NE(m.GetTriangleFlags(0) & 8u, 0u);
    std::set<unsigned> editable{1};
    m.SetExcludedTriangles(&editable);
    EXPECT_NE(m.GetTriangleFlags(0) & 8u, 0u);
    EXPECT_EQ(m.GetTriangleFlags(1) & 8u, 0u);
    m.SetExcludedTriangles(nullptr);
    EXPECT_EQ(m.GetTriangleFlags(0) & 8u, 0u);
    m.PermuteAxes(1, 0, 2);
    Vector3f p;
    m.GetVertex(1, p);
    EXPECT_EQ(p, Vector3f(0, 1, 0));
}

// A fan around vertex 0 whose triangle (0,1,2) has a vertex 2 pulled almost
// onto the segment 0-1: a sliver with an interior shortest edge.
void sliverFan(VFTriangleMesh& m)
{
    meshfix::Fan(m);
    m.SetVertex(2, Vector3f(0.5f, 0.01f, 0));
}

TEST(SliverTest, SliverEdgeIsCollapsedOnceAndMessageCounts)
{
    AssertCapture quiet;
    DebugText log;
    VFTriangleMesh m;
    sliverFan(m);
    EXPECT_TRUE(MeshUtils::CollapseSlivers(m, 5.0f));
    EXPECT_EQ(m.GetTriangleCount(), 4u);
    EXPECT_TRUE(MeshIsConsistent(m));
    EXPECT_EQ(log.text.str(), "[MeshUtils::CollapseSlivers]  collapsed 1 of 1\n");
}

TEST(SliverTest, ThresholdIsStrictAndEmptyMeshStillReports)
{
    DebugText log;
    VFTriangleMesh empty;
    EXPECT_FALSE(MeshUtils::CollapseSlivers(empty, 30.f));
    EXPECT_EQ(log.text.str(), "[MeshUtils::CollapseSlivers]  collapsed 0 of 0\n");
    VFTriangleMesh m;
    meshfix::Fan(m); // equilateral: every angle is 60 degrees
    EXPECT_FALSE(MeshUtils::CollapseSlivers(m, 59.9f));
    EXPECT_EQ(m.GetTriangleCount(), 6u);
}

TEST(SliverTest, IsolatedSliverRaisesAndCollapsesNothing)
{
    gsk::lgSetAssertMode(1);
    VFTriangleMesh m;
    m.AppendVertex(Vector3f(0, 0, 0));
    m.AppendVertex(Vector3f(1, 0, 0));
    m.AppendVertex(Vector3f(0.5f, 0.001f, 0));
    m.AppendTriangle(0, 1, 2);
    EXPECT_THROW(MeshUtils::CollapseSlivers(m, 5.f), const char*);
    gsk::lgSetAssertMode(0);
    EXPECT_FALSE(MeshUtils::CollapseSlivers(m, 5.f));
    EXPECT_EQ(m.GetTriangleCount(), 1u);
}

TEST(ValenceTest, FinIsFoundAndRemoved)
{
    DebugText log;
    VFTriangleMesh m;
    meshfix::Triangle(m);
    m.AppendTriangle(0, 2, 1);
    EXPECT_TRUE(MeshUtils::HasFins(m));
    EXPECT_EQ(log.text.str(), "Found 3 fins!\n");
    EXPECT_TRUE(MeshUtils::RemoveValence2Vertices(m, false));
    EXPECT_EQ(m.GetTriangleCount(), 0u);
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(ValenceTest, ValenceThreeFanBecomesOneTriangleWithTheSameWinding)
{
    // Poking a grid triangle leaves a vertex of valence three whose three
    // neighbours are not joined by a triangle any more.
    VFTriangleMesh m;
    meshfix::Grid(m, 2);
    unsigned c0[3];
    m.GetTriangle(3, c0);
    const float third[3] = {1 / 3.f, 1 / 3.f, 1 / 3.f};
    m.PokeTriangle(3, third);
    const unsigned poked = m.GetMaxVertexID() - 1;
    EXPECT_TRUE(MeshUtils::RemoveValence3Vertices(m, false));
    EXPECT_FALSE(m.IsVertex(poked));
    EXPECT_EQ(m.GetVertexCount(), 9u);
    EXPECT_EQ(m.GetTriangleCount(), 8u);
    const unsigned t = m.FindTriangle(c0[0], c0[1], c0[2]);
    ASSERT_NE(t, IMesh::InvalidID);
    const unsigned* c = m.GetTriangle(t);
    const int i0 = int(std::find(c, c + 3, c0[0]) - c);
    EXPECT_EQ(c[(i0 + 1) % 3], c0[1]); // wound like the original triangle
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(ValidateTest, ValidMeshPassesDegenerateTriangleAndLowValenceFail)
{
    AssertCapture quiet;
    VFTriangleMesh empty;
    EXPECT_TRUE(MeshUtils::ValidateMesh(empty, true));
    VFTriangleMesh grid;
    meshfix::OpenGrid(grid);
    EXPECT_TRUE(MeshUtils::ValidateMesh(grid, true));
    grid.SetVertex(6, Vector3f(0, 0, 0)); // flatten a corner onto another
    grid.SetVertex(5, Vector3f(0, 0, 0));
    EXPECT_FALSE(MeshUtils::ValidateMesh(grid, false));
    VFTriangleMesh fin;
    meshfix::Triangle(fin);
    fin.AppendTriangle(0, 2, 1);
    EXPECT_FALSE(MeshUtils::ValidateMesh(fin, true));
    EXPECT_TRUE(MeshUtils::ValidateMesh(fin, false));
}

TEST(StatisticsTest, EdgeLengthStatsOfThreeFourFiveTriangle)
{
    VFTriangleMesh m;
    meshfix::addVertices(m, {{0, 0, 0}, {3, 0, 0}, {0, 4, 0}});
    m.AppendTriangle(0, 1, 2);
    float fMin, fMax, fMean;
    EXPECT_FLOAT_EQ(MeshUtils::GetEdgeLengthStats(m, fMin, fMax, fMean), 4.f);
    EXPECT_EQ(fMin, 3.f);
    EXPECT_EQ(fMax, 5.f);
    VFTriangleMesh empty;
    MeshUtils::GetEdgeLengthStats(empty, fMin, fMax, fMean);
    EXPECT_EQ(fMin, 3.4028235e38f);
    EXPECT_TRUE(std::isnan(fMean));
}

TEST(StatisticsTest, InterpolationAtCornerAndFrames)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    m.SetNormal(1, Vector3f(0, 0, 2));
    m.SetVertexColor(1, gsk::Color4f(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(m.GetInterpolatedNormal(0, Vector3f(1, 0, 0)), Vector3f(0, 0, 1));
    EXPECT_EQ(m.GetInterpolatedColor(0, Vector3f(1, 0, 0)), gsk::Color4f(0.2f, 0.4f, 0.6f, 1.0f));
    Vector3f u, v, n;
    m.GetInterpolatedFrame(0, Vector3f(0.2f, 0.2f, 0), u, v, n);
    EXPECT_EQ(u, Vector3f(0, 1, 0));
    EXPECT_EQ(v, Vector3f(-1, 0, 0));
    m.SetVertex(1, Vector3f(0, 0, 1)); // neighbour straight along the normal
    m.GetVertexFrame(0, u, v, n, 1);
    EXPECT_EQ(u, Vector3f(0, 0, 0));
}

TEST(StatisticsTest, GroupVertexNormalAndBounds)
{
    VFTriangleMesh m;
    meshfix::Fan(m);
    m.SetNormal(0, Vector3f(0, 0, 5));
    EXPECT_EQ(m.GetGroupVertexNormal(0, 2), Vector3f(0, 0, 5));
    m.SetTriangleGroup(2, 1);
    EXPECT_EQ(m.GetGroupVertexNormal(0, 2), Vector3f(0, 0, 1));
    gsk::Box3f box;
    Vector3f centroid;
    VFTriangleMesh empty;
    empty.GetBoundsAndCentroid(box, centroid);
    EXPECT_EQ(box.Min[0], FLT_MAX);
    EXPECT_EQ(centroid, Vector3f(0, 0, 0));
    m.AppendVertex(Vector3f(10, 10, 10)); // no triangle: not in the triangle bounds
    m.GetTriangleBounds(box);
    EXPECT_FLOAT_EQ(box.Max[0], 1.f);
    m.GetBoundsAndCentroid(box, centroid);
    EXPECT_EQ(box.Max[0], 10.f);
    EXPECT_GT(m.GetMemoryUsage(), 529u);
}

} // namespace
