// The refinement engine's split and collapse passes, checked by invariants
// on small patches: consistent mesh, no folded triangles, edge lengths in
// range, region border and open boundary where promised, area kept, and undo
// through the change tracker restoring the input exactly.

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshState.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <array>
#include <map>
#include <thread>

namespace {

using gsk::MeshRefinement;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
constexpr unsigned kNone = 0xFFFFFFFFu;

std::vector<unsigned> AllTriangles(const VFTriangleMesh& m)
{
    std::vector<unsigned> v;
    for (unsigned t = 0; t < m.GetMaxTriangleID(); ++t)
        if (m.IsTriangle(t))
            v.push_back(t);
    return v;
}

float Area(const VFTriangleMesh& m)
{
    double a = 0;
    for (unsigned t : AllTriangles(m)) {
        Vector3f p[3];
        for (int j = 0; j < 3; ++j)
            m.GetTriVertex(t, j, p[j]);
        a += 0.5 * double((p[1] - p[0]).Cross(p[2] - p[0]).Length());
    }
    return float(a);
}

// Every triangle of the flat patch faces +z with a non-zero area.
int CountFolded(const VFTriangleMesh& m)
{
    int n = 0;
    for (unsigned t : AllTriangles(m)) {
        Vector3f p[3];
        for (int j = 0; j < 3; ++j)
            m.GetTriVertex(t, j, p[j]);
        if ((p[1] - p[0]).Cross(p[2] - p[0]).Z() <= 1e-9f)
            ++n;
    }
    return n;
}

void EdgeLengthRange(const VFTriangleMesh& m, float& fMin, float& fMax)
{
    fMin = FLT_MAX;
    fMax = 0;
    for (unsigned e = 0; e < m.GetMaxEdgeID(); ++e) {
        if (!m.IsEdge(e))
            continue;
        Vector3f p[2];
        m.GetEdge(e, p);
        const float l = (p[0] - p[1]).Length();
        fMin = std::min(fMin, l);
        fMax = std::max(fMax, l);
    }
}

// Positions of the open-boundary vertices by ID.
std::map<unsigned, Vector3f> BoundaryPositions(const VFTriangleMesh& m)
{
    std::map<unsigned, Vector3f> out;
    for (unsigned v = 0; v < m.GetMaxVertexID(); ++v)
        if (m.IsVertex(v) && m.IsBoundaryVertex(v)) {
            Vector3f p;
            m.GetVertex(v, p);
            out[v] = p;
        }
    return out;
}

// Flips are prevented: without the flip and smoothing passes nothing else
// would repair a fold.
void Refine(VFTriangleMesh& m, float fMin, float fMax, int nSteps, gsk::MeshChangeTracker* pTracker = nullptr)
{
    MeshRefinement r;
    r.SetMesh(&m, nullptr);
    r.SetPreventFlips(true);
    r.SetChangeTracker(pTracker);
    r.SetEdgeLengthRange(fMin, fMax);
    r.SetROI(AllTriangles(m), pTracker != nullptr);
    for (int i = 0; i < nSteps; ++i)
        r.RefineStep();
}

TEST(MeshRefinement, SplittingAGridPatchBringsEveryEdgeUnderTheMaximum)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 3);
    const auto boundaryBefore = BoundaryPositions(m);
    const float areaBefore = Area(m);
    MeshRefinement r;
    r.SetMesh(&m, nullptr);
    // The open boundary is split too, but its vertices stay where they are.
    r.SetBoundaryRefineMode(MeshRefinement::RefinedFixedBoundary);
    r.SetEdgeLengthRange(0, 0.45f);
    r.SetROI(AllTriangles(m), false);
    for (int i = 0; i < 6; ++i)
        r.RefineStep();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_EQ(CountFolded(m), 0);
    EXPECT_NEAR(Area(m), areaBefore, 1e-4f);
    float fMin, fMax;
    EdgeLengthRange(m, fMin, fMax);
    EXPECT_LE(fMax, 0.45f);
    const auto boundaryAfter = BoundaryPositions(m);
    for (const auto& [v, p] : boundaryBefore) {
        ASSERT_TRUE(boundaryAfter.count(v)) << v;
        EXPECT_EQ(boundaryAfter.at(v), p) << v;
    }
    // New boundary vertices lie on the original square's border.
    for (const auto& [v, p] : boundaryAfter)
        EXPECT_TRUE(p.X() == 0 || p.X() == 3 || p.Y() == 0 || p.Y() == 3) << v;
}

TEST(MeshRefinement, CollapsingAFineGridKeepsTheBorderAndConvergesAboveTheMinimum)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 8);
    for (unsigned v = 0; v < m.GetMaxVertexID(); ++v) {
        Vector3f p;
        m.GetVertex(v, p);
        m.SetVertex(v, p * 0.125f);
    }
    const auto boundaryBefore = BoundaryPositions(m);
    const float areaBefore = Area(m);
    const unsigned nBefore = m.GetTriangleCount();
    Refine(m, 0.3f, FLT_MAX, 8);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_EQ(CountFolded(m), 0);
    EXPECT_NEAR(Area(m), areaBefore, 1e-4f);
    EXPECT_EQ(BoundaryPositions(m), boundaryBefore);
    EXPECT_LT(m.GetTriangleCount(), nBefore);
}

TEST(MeshRefinement, PartialRegionLeavesEverythingOutsideUntouched)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    // Region: the left half of the grid (columns 0 and 1).
    std::vector<unsigned> roi, outside;
    for (unsigned t : AllTriangles(m)) {
        unsigned v[3];
        m.GetTriangle(t, v);
        Vector3f c = m.GetTriCentroid(t);
        (c.X() < 2.0f ? roi : outside).push_back(t);
    }
    std::map<unsigned, std::array<unsigned, 3>> outsideBefore;
    for (unsigned t : outside) {
        std::array<unsigned, 3> tri;
        m.GetTriangle(t, tri.data());
        outsideBefore[t] = tri;
    }
    const auto positionsBefore = meshcheck::FullState(m);
    MeshRefinement r;
    r.SetMesh(&m, nullptr);
    r.SetEdgeLengthRange(0.6f, 0.7f);
    r.SetROI(roi, false);
    for (int i = 0; i < 4; ++i)
        r.RefineStep();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_EQ(CountFolded(m), 0);
    EXPECT_NEAR(Area(m), 16.0f, 1e-4f);
    for (const auto& [t, tri] : outsideBefore) {
        ASSERT_TRUE(m.IsTriangle(t));
        std::array<unsigned, 3> now;
        m.GetTriangle(t, now.data());
        EXPECT_EQ(now, tri);
    }
    // Column x = 2 is the region border: its vertices stay where they were.
    for (unsigned i = 0; i <= 4; ++i) {
        Vector3f p;
        m.GetVertex(i * 5 + 2, p);
        EXPECT_EQ(p, Vector3f(2.0f, float(i), 0.0f));
    }
    // The region's triangles after the step are listed ascending, each alive.
    const auto& list = r.GetROITriangles();
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    for (unsigned t : list)
        EXPECT_TRUE(m.IsTriangle(t));
    EXPECT_GT(list.size(), roi.size());
}

TEST(MeshRefinement, UndoThroughTheChangeTrackerRestoresTheInputExactly)
{
    struct Case {
        const char* name;
        float fMin, fMax;
    };
    for (const Case& c : {Case{"split", 0.0f, 0.3f}, Case{"collapse", 0.6f, FLT_MAX}, Case{"both", 0.3f, 0.6f}}) {
        boost::shared_ptr<gsk::GSurface> surface(new gsk::GSurface());
        VFTriangleMesh& m = surface->Mesh();
        meshfix::Grid(m, 4);
        for (unsigned v = 0; v < m.GetMaxVertexID(); ++v) {
            Vector3f p;
            m.GetVertex(v, p);
            m.SetVertex(v, p * 0.25f);
        }
        gsk::MeshChangeTracker tracker;
        tracker.Initialize(&m);
        tracker.BeginChange(true);
        const std::string before = meshcheck::FullState(m);
        Refine(m, c.fMin, c.fMax, 3, &tracker);
        const std::string after = meshcheck::FullState(m);
        ASSERT_NE(after, before) << c.name;
        gsk::MeshChange change;
        ASSERT_TRUE(tracker.EndChange(change, true)) << c.name;
        change.Apply(*surface, false, false, false, nullptr);
        EXPECT_EQ(meshcheck::FullState(m), before) << c.name;
        change.Apply(*surface, true, false, false, nullptr);
        EXPECT_EQ(meshcheck::FullState(m), after) << c.name;
    }
}

TEST(MeshRefinement, OpenBoundaryEdgesFollowTheBoundaryMode)
{
    struct Case {
        int eMode;
        bool bBoundarySplit;
    };
    for (const Case& c : {Case{MeshRefinement::FixedBoundary, false}, Case{MeshRefinement::FreeBoundary, true},
                          Case{MeshRefinement::RefinedFixedBoundary, true}}) {
        VFTriangleMesh m;
        meshfix::Grid(m, 2);
        const unsigned nBoundaryBefore = unsigned(BoundaryPositions(m).size());
        MeshRefinement r;
        r.SetMesh(&m, nullptr);
        r.SetBoundaryRefineMode(c.eMode);
        r.SetEdgeLengthRange(0, 0.8f);
        r.SetROI(AllTriangles(m), false);
        r.RefineStep();
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m)) << c.eMode;
        EXPECT_EQ(BoundaryPositions(m).size() > nBoundaryBefore, c.bBoundarySplit) << "mode " << c.eMode;
        EXPECT_EQ(CountFolded(m), 0);
    }
}

TEST(MeshRefinement, ConstrainedEdgesAreNeitherSplitNorCollapsed)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    // The interior diagonal (6, 12) of the grid, too long and kept anyway.
    MeshRefinement r;
    r.SetMesh(&m, nullptr);
    r.AddConstrainedEdge(6, 12);
    r.SetEdgeLengthRange(0, 0.5f);
    r.SetROI(AllTriangles(m), false);
    r.RefineStep();
    EXPECT_NE(m.FindEdge(6, 12), kNone);

    VFTriangleMesh fine;
    meshfix::Grid(fine, 4);
    MeshRefinement c;
    c.SetMesh(&fine, nullptr);
    c.AddConstrainedEdge(6, 7);
    c.SetEdgeLengthRange(5.0f, FLT_MAX);
    c.SetROI(AllTriangles(fine), false);
    c.RefineStep();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(fine));
    EXPECT_NE(fine.FindEdge(6, 7), kNone);
    Vector3f p6, p7;
    fine.GetVertex(6, p6);
    fine.GetVertex(7, p7);
    EXPECT_EQ(p6, Vector3f(1, 1, 0));
    EXPECT_EQ(p7, Vector3f(2, 1, 0));
}

TEST(MeshRefinement, CurvedSplitPointLiesCloserToTheSphereThanTheMidpoint)
{
    VFTriangleMesh m;
    const float s = std::sqrt(0.5f);
    const Vector3f pa(1, 0, 0), pb(s, s, 0), pc(s, 0, s), pd(s, s * 0.5f, -s);
    for (Vector3f p : {pa, pb, pc}) {
        Vector3f n = p;
        n.Normalize();
        m.AppendVertex(n, &n);
    }
    m.AppendTriangle(0, 1, 2);
    MeshRefinement r;
    r.SetMesh(&m, nullptr);
    MeshRefinement::SplitPoint curved, linear;
    r.ComputeSplitPoint(0, 1, curved, false);
    r.ComputeSplitPoint(0, 1, linear, true);
    EXPECT_LT(std::fabs(curved.vPosition.Length() - 1.0f), std::fabs(linear.vPosition.Length() - 1.0f));
    EXPECT_NEAR(curved.vNormal.Length(), 1.0f, 1e-5f);
    (void)pd;
}

TEST(MeshRefinement, SignalsReportEverySplitAndCollapse)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    MeshRefinement r;
    r.SetMesh(&m, nullptr);
    r.SetEmitChangeSignals(true);
    r.SetEdgeLengthRange(0, 0.6f);
    r.SetROI(AllTriangles(m), false);
    int nSplits = 0;
    r.m_sigEdgeSplit.connect([&](unsigned a, unsigned b, unsigned u) {
        ++nSplits;
        EXPECT_TRUE(m.IsVertex(u));
        EXPECT_NE(m.FindEdge(a, u), kNone);
        EXPECT_NE(m.FindEdge(u, b), kNone);
    });
    const unsigned nVertsBefore = m.GetVertexCount();
    r.RefineStep();
    EXPECT_EQ(unsigned(nSplits), m.GetVertexCount() - nVertsBefore);
    EXPECT_EQ(r.m_ModifiedVertices.size(), unsigned(nSplits));

    int nCollapses = 0;
    r.m_sigEdgeCollapse.connect([&](unsigned kept, unsigned removed) {
        ++nCollapses;
        EXPECT_TRUE(m.IsVertex(kept));
        EXPECT_FALSE(m.IsVertex(removed));
    });
    r.SetEdgeLengthRange(0.45f, FLT_MAX);
    r.RefineStep();
    EXPECT_EQ(unsigned(nCollapses), r.m_vRemovedVertices.size());
    EXPECT_EQ(r.m_vRemovedTriangles.size(), 2u * unsigned(nCollapses));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
}

TEST(MeshRefinement, FlipsTurnLongDiagonalsOfFlatQuadsOnly)
{
    // Quad (0, 1, 2, 3) split along its long diagonal (0, 2); vertex 3 is
    // lifted to fold the quad, and the two triangles may sit in different
    // face groups.
    struct Case {
        const char* name;
        float fLift;
        bool bGroups;
        bool bFlipped;
    };
    for (const Case& c : {Case{"flat", 0.0f, false, true}, Case{"folded by 90 degrees", 1.0f, false, false},
                          Case{"two face groups", 0.0f, true, false}}) {
        VFTriangleMesh m;
        m.AppendVertex(Vector3f(-1, 0, 0));
        m.AppendVertex(Vector3f(0, -0.3f, 0));
        m.AppendVertex(Vector3f(1, 0, 0));
        m.AppendVertex(Vector3f(0, 0.3f, c.fLift));
        const unsigned t0 = m.AppendTriangle(0, 1, 2);
        const unsigned t1 = m.AppendTriangle(0, 2, 3);
        if (c.bGroups)
            m.SetTriangleGroup(t1, 1);
        MeshRefinement r;
        r.SetMesh(&m, nullptr);
        r.SetSmoothSpeed(0);
        r.SetGroupAware(true);
        r.SetROI({t0, t1}, false);
        r.RefineStep();
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m)) << c.name;
        EXPECT_EQ(m.FindEdge(1, 3) != kNone, c.bFlipped) << c.name;
        EXPECT_EQ(m.FindEdge(0, 2) != kNone, !c.bFlipped) << c.name;
    }
}

TEST(MeshRefinement, OpenBoundaryEdgesAreNeverFlipped)
{
    VFTriangleMesh m;
    m.AppendVertex(Vector3f(0, 0, 0));
    m.AppendVertex(Vector3f(4, 0, 0));
    m.AppendVertex(Vector3f(2, 0.2f, 0));
    m.AppendTriangle(0, 1, 2);
    const std::string before = meshcheck::FullState(m);
    MeshRefinement r;
    r.SetMesh(&m, nullptr);
    r.SetSmoothSpeed(0);
    r.SetROI({0}, false);
    r.RefineStep();
    EXPECT_EQ(meshcheck::FullState(m), before);
}

TEST(MeshRefinement, SmoothingMovesFreeVerticesAFractionOfTheWayToTheirCentroid)
{
    // Grid of 2 x 2 quads; the centre vertex 4 is pulled off its one-ring
    // centroid (1, 1) to x = 1.2.
    struct Case {
        const char* name;
        bool bAlpha;
        float fAlpha;
        float fExpectedX;
    };
    for (const Case& c : {Case{"default speed 0.1", false, 1, 1.18f}, Case{"alpha 1", true, 1, 1.18f},
                          Case{"alpha 0.5", true, 0.5f, 1.195f}, Case{"alpha 0 stops", true, 0, 1.2f}}) {
        VFTriangleMesh m;
        meshfix::Grid(m, 2);
        m.SetVertex(4, Vector3f(1.2f, 1, 0));
        for (unsigned v = 0; v < 9; ++v)
            m.SetVertexColor(v, gsk::Color4f(1, 1, 1, c.fAlpha));
        const auto boundaryBefore = BoundaryPositions(m);
        MeshRefinement r;
        r.SetMesh(&m, nullptr);
        r.SetEnableFlips(false);
        r.SetSmoothWeightFromAlpha(c.bAlpha);
        r.SetROI(AllTriangles(m), false);
        r.RefineStep();
        Vector3f p;
        m.GetVertex(4, p);
        EXPECT_NEAR(p.X(), c.fExpectedX, 1e-6f) << c.name;
        EXPECT_EQ(p.Y(), 1.0f) << c.name;
        EXPECT_EQ(BoundaryPositions(m), boundaryBefore) << c.name;
    }
}

TEST(MeshRefinement, ValenceThreeTipsAreReplacedByOneTriangle)
{
    // Triangle (0, 1, 2) fanned around the interior vertex 3.
    struct Case {
        bool bCollapseTips;
        unsigned nTriangles;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 3}}) {
        VFTriangleMesh m;
        m.AppendVertex(Vector3f(0, 0, 0));
        m.AppendVertex(Vector3f(3, 0, 0));
        m.AppendVertex(Vector3f(0, 3, 0));
        m.AppendVertex(Vector3f(1, 1, 0));
        m.AppendTriangle(0, 1, 3);
        m.AppendTriangle(1, 2, 3);
        m.AppendTriangle(2, 0, 3);
        MeshRefinement r;
        r.SetMesh(&m, nullptr);
        r.SetEnableFlips(false);
        r.SetSmoothSpeed(0);
        r.SetCollapseTips(c.bCollapseTips);
        r.SetEdgeLengthRange(0.1f, FLT_MAX);
        r.SetROI(AllTriangles(m), false);
        r.RefineStep();
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m)) << c.bCollapseTips;
        EXPECT_EQ(m.GetTriangleCount(), c.nTriangles) << c.bCollapseTips;
        EXPECT_EQ(m.IsVertex(3), !c.bCollapseTips);
        EXPECT_NEAR(Area(m), 4.5f, 1e-5f);
        EXPECT_EQ(CountFolded(m), 0);
        if (c.bCollapseTips) {
            EXPECT_EQ(r.m_vRemovedVertices, std::vector<unsigned>{3});
            EXPECT_EQ(r.GetROITriangles().size(), 1u);
            EXPECT_NE(m.FindTriangle(0, 1, 2), kNone);
        }
    }
}

TEST(MeshRefinement, BoundarySliversGoOnlyWithAFreeBoundary)
{
    // A unit square with a needle triangle (1, 4, 2) hanging off its right
    // edge; the needle's apex is 1e-4 away from that edge.
    struct Case {
        int eMode;
        unsigned nTriangles;
    };
    for (const Case& c : {Case{MeshRefinement::FreeBoundary, 2}, Case{MeshRefinement::FixedBoundary, 3}}) {
        VFTriangleMesh m;
        m.AppendVertex(Vector3f(0, 0, 0));
        m.AppendVertex(Vector3f(1, 0, 0));
        m.AppendVertex(Vector3f(1, 1, 0));
        m.AppendVertex(Vector3f(0, 1, 0));
        m.AppendVertex(Vector3f(1.0001f, 0.5f, 0));
        m.AppendTriangle(0, 1, 2);
        m.AppendTriangle(0, 2, 3);
        m.AppendTriangle(1, 4, 2);
        MeshRefinement r;
        r.SetMesh(&m, nullptr);
        r.SetBoundaryRefineMode(c.eMode);
        r.SetRemoveBoundarySlivers(true);
        r.SetEnableFlips(false);
        r.SetSmoothSpeed(0);
        r.SetROI(AllTriangles(m), false);
        r.RefineStep();
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m)) << c.eMode;
        EXPECT_EQ(m.GetTriangleCount(), c.nTriangles) << c.eMode;
        EXPECT_EQ(m.IsVertex(4), c.nTriangles == 3) << c.eMode;
    }
}

TEST(MeshRefinement, ResultDoesNotDependOnTheNumberOfThreads)
{
    auto run = [](std::uint64_t nThreads) {
        EXPECT_TRUE(ParallelManager::SetNumThreads(nThreads));
        VFTriangleMesh m;
        meshfix::Grid(m, 8);
        for (unsigned v = 0; v < m.GetMaxVertexID(); ++v) {
            Vector3f p;
            m.GetVertex(v, p);
            p = Vector3f(p.X(), p.Y(), 0.5f * std::sin(p.X()) * std::cos(0.7f * p.Y()));
            m.SetVertex(v, p);
        }
        MeshRefinement r;
        r.SetMesh(&m, nullptr);
        r.SetEdgeLengthRange(0.5f, 0.9f);
        r.SetROI(AllTriangles(m), false);
        for (int i = 0; i < 4; ++i)
            r.RefineStep();
        return meshcheck::FullState(m);
    };
    const std::string serial = run(1);
    const std::string parallel = run(4);
    ParallelManager::SetNumThreads(std::max(2u, std::thread::hardware_concurrency()));
    EXPECT_EQ(parallel, serial);
}

TEST(MeshRefinement, SmoothSpeedIsClampedToTheUnitRange)
{
    MeshRefinement r;
    r.SetSmoothSpeed(1.7f);
    EXPECT_EQ(r.GetSmoothSpeed(), 1.0f);
    r.SetSmoothSpeed(-1.0f);
    EXPECT_EQ(r.GetSmoothSpeed(), 0.0f);
}

TEST(MeshRefinement, FinErosionEatsAFreeStripFromItsLooseEnd)
{
    // A closed fan of six triangles with a strip of four quads hanging from
    // its rim edge (1, 2): the strip's far triangle hangs on one neighbour,
    // and each removal leaves the next one hanging, up to the fan, whose
    // triangles keep two neighbours.
    struct Case {
        const char* name;
        int eMode;
        unsigned nLeft;
        int nSignals;
    };
    for (const Case& c : {Case{"free boundary", MeshRefinement::FreeBoundary, 6, 8},
                          Case{"fixed boundary", MeshRefinement::FixedBoundary, 14, 0}}) {
        VFTriangleMesh m;
        meshfix::Fan(m);
        const Vector3f d(0.433f, 0.25f, 0);
        Vector3f pa, pb;
        m.GetVertex(1, pa);
        m.GetVertex(2, pb);
        unsigned a = 1, b = 2;
        for (int i = 1; i <= 4; ++i) {
            const unsigned c0 = m.AppendVertex(pa + d * float(i));
            const unsigned c1 = m.AppendVertex(pb + d * float(i));
            m.AppendTriangle(b, a, c0);
            m.AppendTriangle(b, c0, c1);
            a = c0;
            b = c1;
        }
        ASSERT_EQ(m.GetTriangleCount(), 14u);
        ASSERT_TRUE(m.GetNonManifoldEdges().empty());
        MeshRefinement r;
        r.SetMesh(&m, nullptr);
        r.SetBoundaryRefineMode(c.eMode);
        r.SetPreserveROIBoundary(false);
        r.SetROI(AllTriangles(m), false);
        r.SetEmitChangeSignals(true);
        int nSignals = 0;
        r.m_sigFinRemoved.connect([&](unsigned, unsigned, unsigned, unsigned t, unsigned n) {
            ++nSignals;
            EXPECT_FALSE(m.IsTriangle(t));
            EXPECT_TRUE(m.IsTriangle(n));
        });
        r.RemoveFins(false);
        EXPECT_EQ(m.GetTriangleCount(), c.nLeft) << c.name;
        EXPECT_EQ(nSignals, c.nSignals) << c.name;
        EXPECT_EQ(r.m_vRemovedTriangles.size(), 14u - c.nLeft) << c.name;
        EXPECT_EQ(r.m_vRemovedVertices.size(), c.nLeft == 6 ? 8u : 0u) << c.name;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m)) << c.name;
    }
}

TEST(MeshRefinement, FinErosionOfALoneStripReportsTheLastTriangleOnlyWhenAlways)
{
    for (bool bAlways : {false, true}) {
        VFTriangleMesh m;
        for (int i = 0; i <= 3; ++i) {
            m.AppendVertex(Vector3f(float(i), 0, 0));
            m.AppendVertex(Vector3f(float(i), 1, 0));
        }
        for (unsigned i = 0; i < 3; ++i) {
            m.AppendTriangle(2 * i, 2 * i + 2, 2 * i + 3);
            m.AppendTriangle(2 * i, 2 * i + 3, 2 * i + 1);
        }
        MeshRefinement r;
        r.SetMesh(&m, nullptr);
        r.SetBoundaryRefineMode(MeshRefinement::FreeBoundary);
        r.SetPreserveROIBoundary(false);
        r.SetROI(AllTriangles(m), false);
        r.SetEmitChangeSignals(true);
        std::vector<unsigned> vNeighbours;
        r.m_sigFinRemoved.connect(
            [&](unsigned, unsigned, unsigned, unsigned, unsigned n) { vNeighbours.push_back(n); });
        r.RemoveFins(bAlways);
        EXPECT_EQ(m.GetTriangleCount(), 0u);
        ASSERT_EQ(vNeighbours.size(), bAlways ? 6u : 5u);
        EXPECT_EQ(vNeighbours.back() == kNone, bAlways);
    }
}

} // namespace
