// Cutting a mesh with a closed curve swept along the view direction: the
// walls are imprinted, one side is removed (or regrouped) and the openings
// are capped.

#include "sculpt/libgeometry/geometry/BlockGenerator.h"
#include "sculpt/libgeometry/mesh_processing/MeshPolyLineCut.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"
#include "support/SolidChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace gsk;

namespace {

void Box(VFTriangleMesh& mesh, unsigned nSteps = 4)
{
    BlockGenerator block;
    block.m_fHalfExtent1 = block.m_fHalfExtent2 = block.m_fHalfExtent3 = 1;
    block.m_nSteps1 = block.m_nSteps2 = block.m_nSteps3 = nSteps;
    block.m_vCenter = Vector3f(0, 0, 0);
    block.m_vAxis1 = Vector3f(1, 0, 0);
    block.m_vAxis2 = Vector3f(0, 1, 0);
    block.m_vAxis3 = Vector3f(0, 0, 1);
    block.m_nGroupID = 0;
    block.Generate(mesh);
}

// A square of half size h drawn above the box, seen looking down.
PolyLine3<float> Square(float h)
{
    PolyLine3<float> curve;
    curve.AppendPoint({-h, -h, 2});
    curve.AppendPoint({h, -h, 2});
    curve.AppendPoint({h, h, 2});
    curve.AppendPoint({-h, h, 2});
    return curve;
}

const Vector3f kDown(0, 0, -1);

testing::AssertionResult AllVerticesWithin(const VFTriangleMesh& mesh, float h)
{
    for (unsigned v : mesh.Vertices()) {
        Vector3f p;
        mesh.GetVertex(v, p);
        if (std::fabs(p[0]) > h + 1e-5f || std::fabs(p[1]) > h + 1e-5f)
            return testing::AssertionFailure() << "vertex " << v << " at " << p[0] << " " << p[1] << " " << p[2];
    }
    return testing::AssertionSuccess();
}

// Triangles standing in a wall of the prism (normal across the view).
std::vector<unsigned> WallTriangles(const VFTriangleMesh& mesh)
{
    std::vector<unsigned> walls;
    for (unsigned t : mesh.Triangles())
        if (std::fabs(mesh.GetTriNormal(t)[2]) < 1e-3f)
            walls.push_back(t);
    return walls;
}

} // namespace

struct CutCase {
    const char* name;
    int nCutMode;
    int nCapMode;
    double fVolume; // < 0: the result is open
};

class PolyLineCutModes : public testing::TestWithParam<CutCase> {};

TEST_P(PolyLineCutModes, KeepsTheRightSideAndClosesIt)
{
    const CutCase& c = GetParam();
    VFTriangleMesh mesh;
    Box(mesh);
    MeshPolyLineCut cut;
    cut.SetMesh(&mesh);
    cut.SetCurve(kDown, Square(0.6f));
    cut.SetSpatialData(nullptr, nullptr, int(mesh.GetNextGroupID()));
    ASSERT_TRUE(cut.Cut(c.nCapMode, c.nCutMode, 0));
    EXPECT_EQ(cut.m_eStatus, 0);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    if (c.nCutMode == 0) {
        EXPECT_TRUE(AllVerticesWithin(mesh, 0.6f));
    }
    if (c.fVolume > 0) {
        EXPECT_TRUE(solidcheck::IsClosedAndOriented(mesh));
        EXPECT_NEAR(solidcheck::SignedVolume(mesh), c.fVolume, 1e-3);
    } else {
        std::vector<std::vector<unsigned>> loops;
        MeshUtils::FindBoundaryLoops(mesh, loops);
        // Open ends where the prism leaves the box: top and bottom.
        EXPECT_EQ(loops.size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Box, PolyLineCutModes,
    testing::Values(CutCase{"keep_inside_open", 0, 0, -1}, CutCase{"keep_inside_capped", 0, 1, 1.2 * 1.2 * 2},
                    CutCase{"keep_inside_refined_caps", 0, 2, 1.2 * 1.2 * 2},
                    CutCase{"keep_outside_capped", 1, 1, 8 - 1.2 * 1.2 * 2}, CutCase{"keep_outside_open", 1, 0, -1}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(PolyLineCut, ImprintPutsEdgesOnTheWalls)
{
    VFTriangleMesh mesh;
    Box(mesh);
    MeshPolyLineCut cut;
    cut.SetMesh(&mesh);
    cut.SetCurve(kDown, Square(0.6f));
    ASSERT_TRUE(cut.Cut(0, 0, 0));
    // Every boundary vertex lies on the square's walls.
    std::vector<std::vector<unsigned>> loops;
    MeshUtils::FindBoundaryLoops(mesh, loops);
    for (const auto& loop : loops)
        for (unsigned v : loop) {
            Vector3f p;
            mesh.GetVertex(v, p);
            const float fOff = std::min(std::fabs(std::fabs(p[0]) - 0.6f), std::fabs(std::fabs(p[1]) - 0.6f));
            EXPECT_LT(fOff, 1e-5f) << "vertex " << v;
            EXPECT_GE(cut.m_vVertexLabels[v], 2);
        }
}

TEST(PolyLineCut, RegroupingMovesTheInsideIntoNewGroups)
{
    VFTriangleMesh mesh;
    Box(mesh);
    const unsigned nBefore = mesh.GetTriangleCount();
    const std::uint32_t nOriginal = mesh.GetTriangleGroup(*mesh.Triangles().begin());
    MeshPolyLineCut cut;
    cut.SetMesh(&mesh);
    cut.SetCurve(kDown, Square(0.6f));
    cut.SetSpatialData(nullptr, nullptr, 10);
    ASSERT_TRUE(cut.Cut(0, 2, 0));
    // Only the imprint changed the triangles: nothing removed.
    EXPECT_GT(mesh.GetTriangleCount(), nBefore);
    unsigned nInside = 0;
    for (unsigned t : mesh.Triangles()) {
        const Vector3f c = mesh.GetTriCentroid(t);
        const bool bInside = std::fabs(c[0]) < 0.6f && std::fabs(c[1]) < 0.6f && std::fabs(c[2]) > 0.99f;
        EXPECT_EQ(mesh.GetTriangleGroup(t), bInside ? 11u : nOriginal) << "triangle " << t;
        nInside += bInside;
    }
    EXPECT_GT(nInside, 0u);
    EXPECT_GE(mesh.GetNextGroupID(), 12u);
}

TEST(PolyLineCut, UnusableCurvesFailWithStatusOne)
{
    struct Case {
        const char* name;
        std::vector<Vector3f> points;
    } cases[] = {{"two points", {{0, 0, 2}, {1, 0, 2}}},
                 {"closing point repeats the first", {{0, 0, 2}, {0.5f, 0, 2}, {0.5f, 0.5f, 2}, {0, 0, 2}}},
                 {"two points closer than five tolerances", {{0, 0, 2}, {0, 0, 2.5f}, {0.5f, 0.5f, 2}}}};
    for (const Case& c : cases) {
        VFTriangleMesh mesh;
        Box(mesh);
        PolyLine3<float> curve;
        for (const Vector3f& p : c.points)
            curve.AppendPoint(p);
        MeshPolyLineCut cut;
        cut.SetMesh(&mesh);
        cut.SetCurve(kDown, curve);
        EXPECT_FALSE(cut.Cut(1, 0, 0)) << c.name;
        EXPECT_EQ(cut.m_eStatus, MeshPolyLineCut::UnusableCurve) << c.name;
    }
    VFTriangleMesh mesh;
    Box(mesh);
    MeshPolyLineCut noDirection;
    noDirection.SetMesh(&mesh);
    EXPECT_FALSE(noDirection.Cut(1, 0, 0));
    EXPECT_EQ(noDirection.m_eStatus, 0);
    MeshPolyLineCut noMesh;
    noMesh.SetCurve(kDown, Square(0.5f));
    EXPECT_FALSE(noMesh.Cut(1, 0, 0));
}

TEST(PolyLineCut, TrianglesOutsideTheRegionAreLeftAlone)
{
    VFTriangleMesh mesh;
    Box(mesh);
    std::set<unsigned> top;
    unsigned nBottom = 0;
    for (unsigned t : mesh.Triangles()) {
        const float z = mesh.GetTriCentroid(t)[2];
        if (z > 0.99f)
            top.insert(t);
        else if (z < -0.99f)
            ++nBottom;
    }
    MeshPolyLineCut cut;
    cut.SetMesh(&mesh);
    cut.SetCurve(kDown, Square(0.6f));
    cut.SetROI(top, true);
    ASSERT_TRUE(cut.Cut(0, 0, 0));
    unsigned nBottomAfter = 0;
    for (unsigned t : mesh.Triangles()) {
        const Vector3f c = mesh.GetTriCentroid(t);
        if (c[2] < -0.99f)
            ++nBottomAfter;
        if (c[2] > 0.99f) {
            EXPECT_TRUE(std::fabs(c[0]) < 0.6f && std::fabs(c[1]) < 0.6f);
        }
    }
    EXPECT_EQ(nBottomAfter, nBottom);
}

TEST(PolyLineCut, CapGroupModes)
{
    // Mode 3 (unknown) keeps the current cap group; none was made, so the
    // default group, never the invalid ID.
    for (int nMode : {0, 1, 2, 3}) {
        VFTriangleMesh mesh;
        Box(mesh);
        MeshPolyLineCut cut;
        cut.SetMesh(&mesh);
        cut.SetCurve(kDown, Square(0.6f));
        cut.SetSpatialData(nullptr, nullptr, 20);
        ASSERT_TRUE(cut.Cut(1, 0, nMode)) << "mode " << nMode;
        std::set<std::uint32_t> groups;
        for (unsigned t : WallTriangles(mesh))
            groups.insert(mesh.GetTriangleGroup(t));
        const std::set<std::uint32_t> expected =
            nMode == 1 ? std::set<std::uint32_t>{20}
                       : nMode == 2 ? std::set<std::uint32_t>{20, 21, 22, 23} : std::set<std::uint32_t>{0};
        EXPECT_EQ(groups, expected) << "mode " << nMode;
        EXPECT_GT(mesh.GetNextGroupID(), *groups.rbegin());
    }
}

TEST(PolyLineCut, ACutterCanRunAgainOnAnotherMesh)
{
    MeshPolyLineCut cut;
    cut.SetCurve(kDown, Square(0.6f));
    for (int run = 0; run < 2; ++run) {
        VFTriangleMesh mesh;
        Box(mesh);
        cut.SetMesh(&mesh);
        ASSERT_TRUE(cut.Cut(1, 0, 0)) << "run " << run;
        EXPECT_EQ(cut.m_eStatus, 0);
        EXPECT_TRUE(solidcheck::IsClosedAndOriented(mesh)) << "run " << run;
    }
}

TEST(PolyLineCut, CapTraceThatNeverClosesEndsWithAnError)
{
    // Two corner lines (0 and 1) with jumps that chase each other: from
    // the start the walk reaches r, jumps up corner line 0 to s2 and s1,
    // walks to t1, jumps down corner line 1 to t2, walks to s2, and so on,
    // never back at the start.
    VFTriangleMesh mesh;
    auto at = [&](float depth) { return mesh.AppendVertex(Vector3f(0, 0, -depth)); };
    const unsigned b = at(0), r = at(3), s1 = at(1), s2 = at(2), t1 = at(1), t2 = at(2);
    MeshPolyLineCut cut;
    cut.m_pMesh = &mesh;
    cut.m_vViewDir = Vector3d(0, 0, 1);
    cut.m_vPolygon2.assign(4, Wm4::Vector2<double>(0, 0));
    cut.m_vVertexLabels.assign(mesh.GetMaxVertexID(), 3);
    cut.m_vVertexLabels[b] = 2;
    cut.m_VertexCurveIndex = {{b, 0}, {r, 0}, {s1, 0}, {s2, 0}, {t1, 1}, {t2, 1}};
    cut.m_CornerClass = {{b, 0}, {r, 4}, {s1, 5}, {s2, 6}, {t1, 3}, {t2, 6}};
    cut.m_vLoops = {{s1, t1}, {s2, t2}, {b, r}};
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned v : cut.m_vLoops[i])
            cut.m_VertexLoop[v] = i;
    cut.m_CutLoopBits.Resize(3);
    cut.m_DoneLoopBits.Resize(3);
    for (unsigned i = 0; i < 3; ++i)
        cut.m_CutLoopBits.Set(i);
    cut.m_CornerVertices[0] = new std::vector<std::pair<unsigned, double>>{{s1, 1}, {s2, 2}, {r, 3}};
    cut.m_CornerVertices[1] = new std::vector<std::pair<unsigned, double>>{{t1, 1}, {t2, 2}};

    AssertCapture capture;
    std::set<unsigned> groupLoops{2};
    std::vector<unsigned> queue{2};
    std::set<unsigned> visited;
    EXPECT_FALSE(cut.TraceCapPolygon(2, 0, groupLoops, queue, visited));
    EXPECT_EQ(cut.m_eStatus, MeshPolyLineCut::CapFillFailed);
    EXPECT_FALSE(capture.reports.empty());
    EXPECT_TRUE(cut.m_CurPolygons.empty());
}
