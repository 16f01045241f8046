// Single mesh defects: a hole repaired by the replacer (the hole filling of
// the edit workspace), a small component deleted, what they draw and
// report, and repairs that fail leaving the mesh exactly as it was.

#include "sculpt/libmeshtools/Operators/MeshDefectTracker.h"
#include "sculpt/libmeshtools/Operators/MeshDefects.h"

#include "sculpt/libgeometry/geometry/GeometryBuffer.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"

#include "support/DebugTextCapture.h"
#include "support/MeshFixtures.h"
#include "support/MeshState.h"
#include "support/SurfaceFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using gsk::SurfaceChange;
using gsk::Vector3f;

TEST(MeshDefects, HoleIsFilledForEveryFillTypeAndUndoneExactly)
{
    for (int nFillType : {0, 1, 2, 7}) {
        SCOPED_TRACE(nFillType);
        auto pSurface = surfacefix::CubeWithHole(6);
        const std::string before = meshcheck::FullState(pSurface->Mesh());
        const auto vLoops = surfacefix::BoundaryLoops(pSurface->Mesh());
        ASSERT_EQ(vLoops.size(), 1u);
        gsk::BoundaryDefect defect;
        defect.Initialize(pSurface, vLoops[0], nFillType);
        EXPECT_EQ(defect.GetType(), gsk::Boundary);
        auto pChange = boost::make_shared<SurfaceChange>();
        ASSERT_TRUE(defect.TryAutoRepair(pChange));
        ASSERT_EQ(pChange->Entries().size(), 1u);
        EXPECT_TRUE(pChange->Entries()[0].pSurfaceChange) << "one nested change";
        EXPECT_TRUE(surfacefix::IsSoundUnitCube(pSurface->Mesh(), 1e-3));
        pChange->Apply(*pSurface, false, true);
        EXPECT_EQ(meshcheck::FullState(pSurface->Mesh()), before);
    }
}

TEST(MeshDefects, BoundaryDefectReportsItsLoop)
{
    auto pSurface = surfacefix::CubeWithHole(6);
    const auto vLoops = surfacefix::BoundaryLoops(pSurface->Mesh());
    ASSERT_EQ(vLoops.size(), 1u);
    gsk::BoundaryDefect defect;
    defect.Initialize(pSurface, vLoops[0], 1);

    Vector3f vPosition, vSecond;
    defect.GetLocation(vPosition, &vSecond);
    Vector3f vFirst;
    pSurface->Mesh().GetVertex(vLoops[0][0], vFirst);
    EXPECT_EQ(vPosition, vFirst);
    EXPECT_EQ(vSecond, vFirst) << "the second output is the position too";

    std::vector<unsigned> vTriangles{12345u};
    defect.GetTriangles(vTriangles);
    EXPECT_EQ(vTriangles.front(), 12345u) << "appends";
    EXPECT_TRUE(std::is_sorted(vTriangles.begin() + 1, vTriangles.end()));

    gsk::GeometryBuffer buffer;
    defect.AppendGeometry(buffer);
    ASSERT_EQ(buffer.m_lPolylines.size(), 1u);
    EXPECT_EQ(buffer.m_lPolylines.front().vPoints.size(), vLoops[0].size());
}

TEST(MeshDefects, SmallComponentIsDeletedAndRestored)
{
    auto pSurface = surfacefix::Cube(2);
    gsk::VFTriangleMesh& mesh = pSurface->Mesh();
    const unsigned a = mesh.AppendVertex(Vector3f(5, 0, 0)), b = mesh.AppendVertex(Vector3f(6, 0, 0)),
                   c = mesh.AppendVertex(Vector3f(5, 1, 0));
    const unsigned t = mesh.AppendTriangle(a, b, c);
    const std::string before = meshcheck::FullState(mesh);
    gsk::SmallComponentDefect defect;
    defect.Initialize(pSurface, std::set<unsigned>{t});
    std::vector<unsigned> vTriangles{1, 2, 3};
    defect.GetTriangles(vTriangles);
    EXPECT_EQ(vTriangles, std::vector<unsigned>{t}) << "replaces";
    auto pChange = boost::make_shared<SurfaceChange>();
    ASSERT_TRUE(defect.TryAutoRepair(pChange));
    EXPECT_FALSE(mesh.IsTriangle(t));
    EXPECT_TRUE(surfacefix::IsSoundUnitCube(mesh));
    pChange->Apply(*pSurface, false, true);
    EXPECT_EQ(meshcheck::FullState(mesh), before);
}

TEST(MeshDefects, FailedRingReplacementLeavesTheMeshUntouched)
{
    struct Case {
        const char* name;
        std::function<void(gsk::VFTriangleMesh&)> build;
        std::vector<unsigned> vTriangles;
        int nRings;
    };
    // Tetrahedron: growth adds nothing. Grid: deleting the middle leaves a
    // ring whose loops are both mesh boundary, which no patch can replace.
    const Case cases[] = {
        {"whole component", meshfix::Tetrahedron, {0, 1, 2, 3}, 1},
        {"refill impossible", [](gsk::VFTriangleMesh& m) { meshfix::Grid(m, 4); }, {10, 11, 12, 13, 18, 19, 20, 21}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pSurface = boost::make_shared<gsk::GSurface>();
        c.build(pSurface->Mesh());
        MeshUtils::EstimateNormals(pSurface->Mesh(), 1, false, nullptr);
        const std::string before = meshcheck::FullState(pSurface->Mesh());
        gsk::NonManifoldDefect defect;
        defect.Initialize(pSurface, c.vTriangles, 2, nullptr);
        EXPECT_FALSE(defect.RemoveAndReplaceRing(c.nRings));
        EXPECT_EQ(meshcheck::FullState(pSurface->Mesh()), before);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(pSurface->Mesh()));
    }
}

TEST(MeshDefects, NonManifoldDefectDrawsOnlyLiveTriangles)
{
    auto pSurface = boost::make_shared<gsk::GSurface>();
    meshfix::NonManifoldEdge(pSurface->Mesh());
    gsk::NonManifoldDefect defect;
    defect.Initialize(pSurface, std::vector<unsigned>{0, 1, 2}, 1, nullptr);
    pSurface->Mesh().RemoveTriangle(1);
    gsk::GeometryBuffer buffer;
    defect.AppendGeometry(buffer);
    ASSERT_EQ(buffer.m_lPolylines.size(), 1u);
    EXPECT_TRUE(buffer.m_lPolylines.front().vPoints.empty());
    ASSERT_EQ(buffer.m_lTriangleSets.size(), 1u);
    EXPECT_EQ(buffer.m_lTriangleSets.front().vPositions.size(), 6u);
    Vector3f vCentre, vNormal;
    defect.GetLocation(vCentre, &vNormal);
    EXPECT_NEAR(vCentre[0], 0.5f, 1e-6f);
    EXPECT_NEAR(vNormal.Length(), 1.0f, 1e-6f);
}

TEST(MeshDefects, NonManifoldFinIsRepaired)
{
    // A fin standing on the top face of a cube: three triangles on one
    // edge. Removing the fin's surroundings and refilling them repairs it.
    auto pSurface = surfacefix::Cube(6);
    gsk::VFTriangleMesh& mesh = pSurface->Mesh();
    unsigned nEdge = gsk::IMesh::InvalidID;
    for (unsigned candidate : mesh.Edges()) {
        Vector3f p[2];
        mesh.GetEdge(candidate, p);
        if (p[0][2] > 0.99f && p[1][2] > 0.99f && p[0][0] > 0.3f && p[0][0] < 0.7f && p[0][1] > 0.3f &&
            p[0][1] < 0.7f && p[1][0] > 0.3f && p[1][0] < 0.7f && p[1][1] > 0.3f && p[1][1] < 0.7f) {
            nEdge = candidate;
            break;
        }
    }
    ASSERT_NE(nEdge, gsk::IMesh::InvalidID);
    unsigned ends[2];
    mesh.GetEdge(nEdge, ends);
    Vector3f p0, p1;
    mesh.GetVertex(ends[0], p0);
    mesh.GetVertex(ends[1], p1);
    const unsigned tip = mesh.AppendVertex((p0 + p1) * 0.5f + Vector3f(0, 0, 0.3f));
    mesh.AppendTriangle(ends[0], ends[1], tip);
    ASSERT_FALSE(mesh.GetNonManifoldEdges().empty());
    MeshUtils::EstimateNormals(mesh, 1, false, nullptr);
    const std::string before = meshcheck::FullState(mesh);
    std::vector<unsigned> vTriangles;
    mesh.GetEdgeTriangles(nEdge, vTriangles);
    gsk::NonManifoldDefect defect;
    defect.Initialize(pSurface, vTriangles, 1, nullptr);
    auto pChange = boost::make_shared<SurfaceChange>();
    ASSERT_TRUE(defect.TryAutoRepair(pChange));
    EXPECT_TRUE(surfacefix::IsSoundUnitCube(mesh, 1e-3));
    pChange->Apply(*pSurface, false, true);
    EXPECT_EQ(meshcheck::FullState(mesh), before);
}

// ---- the tracker ------------------------------------------------------------

struct TrackerRun {
    std::vector<int> types;
    int nChanged = 0;
};

TrackerRun Find(gsk::MeshDefectTracker& tracker, boost::shared_ptr<gsk::GSurface> pSurface)
{
    TrackerRun run;
    tracker.SetSurface(pSurface);
    tracker.DefectsChanged.connect([&run] { ++run.nChanged; });
    tracker.FindDefects();
    for (const auto& pDefect : tracker.m_Defects)
        run.types.push_back(pDefect->GetType());
    return run;
}

TEST(MeshDefectTracker, FindsEachKindOnItsFixture)
{
    struct Case {
        const char* name;
        std::function<boost::shared_ptr<gsk::GSurface>()> build;
        std::vector<int> types;
    };
    auto strayTriangle = [] {
        auto pSurface = surfacefix::Cube(4);
        gsk::VFTriangleMesh& m = pSurface->Mesh();
        const unsigned a = m.AppendVertex(Vector3f(5, 0, 0)), b = m.AppendVertex(Vector3f(5.01f, 0, 0)),
                       c = m.AppendVertex(Vector3f(5, 0.01f, 0));
        m.AppendTriangle(a, b, c);
        return pSurface;
    };
    auto twoCloseHoles = [] {
        auto pSurface = surfacefix::Cube(8);
        remeshfix::CutHole(pSurface->Mesh(), Vector3f(0.25f, 0.25f, 0.9f), Vector3f(0.375f, 0.375f, 1.1f));
        remeshfix::CutHole(pSurface->Mesh(), Vector3f(0.5f, 0.25f, 0.9f), Vector3f(0.625f, 0.375f, 1.1f));
        return pSurface;
    };
    auto farHoles = [] {
        auto pSurface = surfacefix::Cube(8);
        remeshfix::CutHole(pSurface->Mesh(), Vector3f(0.25f, 0.25f, 0.9f), Vector3f(0.375f, 0.375f, 1.1f));
        remeshfix::CutHole(pSurface->Mesh(), Vector3f(0.25f, 0.25f, -0.1f), Vector3f(0.375f, 0.375f, 0.1f));
        return pSurface;
    };
    auto empty = [] { return boost::make_shared<gsk::GSurface>(); };
    const Case cases[] = {
        {"empty", empty, {}},
        {"closed", [] { return surfacefix::Cube(4); }, {}},
        {"stray triangle", strayTriangle, {gsk::SmallComponent}},
        {"one hole", [] { return surfacefix::CubeWithHole(6); }, {gsk::Boundary}},
        {"two far holes", farHoles, {gsk::Boundary, gsk::Boundary}},
        {"two close holes", twoCloseHoles, {gsk::NonManifold}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugTextCapture log;
        gsk::MeshDefectTracker tracker;
        const TrackerRun run = Find(tracker, c.build());
        EXPECT_EQ(run.types, c.types);
        EXPECT_EQ(run.nChanged, 1);
        EXPECT_TRUE(log.Contains("Found " + std::to_string(c.types.size()) + " defects"));
    }
    // The merged pair of holes is replaced first and lists no vertices.
    gsk::MeshDefectTracker tracker;
    Find(tracker, twoCloseHoles());
    auto* pMerged = dynamic_cast<gsk::NonManifoldDefect*>(tracker.m_Defects.back().get());
    ASSERT_TRUE(pMerged);
    EXPECT_TRUE(pMerged->m_bReplaceFirst);
    EXPECT_TRUE(pMerged->m_vVertices.empty());
    EXPECT_EQ(tracker.GetDefectForTriangle(pMerged->m_vTriangles.front()), tracker.m_Defects.back());
}

TEST(MeshDefectTracker, RepairsInPassesCountsAndUndoes)
{
    auto pSurface = surfacefix::Cube(8);
    remeshfix::CutHole(pSurface->Mesh(), Vector3f(0.25f, 0.25f, 0.9f), Vector3f(0.375f, 0.375f, 1.1f));
    remeshfix::CutHole(pSurface->Mesh(), Vector3f(0.25f, 0.25f, -0.1f), Vector3f(0.375f, 0.375f, 0.1f));
    gsk::VFTriangleMesh& m = pSurface->Mesh();
    const unsigned a = m.AppendVertex(Vector3f(5, 0, 0)), b = m.AppendVertex(Vector3f(5.01f, 0, 0)),
                   c = m.AppendVertex(Vector3f(5, 0.01f, 0));
    m.AppendTriangle(a, b, c);
    MeshUtils::EstimateNormals(m, 1, false, nullptr);
    const std::string before = meshcheck::FullState(m);

    gsk::MeshDefectTracker tracker;
    tracker.SetSurface(pSurface);
    tracker.FindDefects();
    ASSERT_EQ(tracker.m_Defects.size(), 3u);
    std::vector<std::size_t> vLeftAfterEach;
    tracker.DefectRepaired.connect(
        [&](boost::shared_ptr<gsk::MeshDefect>) { vLeftAfterEach.push_back(tracker.m_Defects.size()); });
    auto pChange = boost::make_shared<SurfaceChange>();
    EXPECT_EQ(tracker.TryAutoRepairAll(pChange, 10, true, nullptr), 0);
    EXPECT_EQ(vLeftAfterEach, (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_TRUE(surfacefix::IsSoundUnitCube(m, 1e-3));
    tracker.FindDefects();
    EXPECT_TRUE(tracker.m_Defects.empty());
    pChange->Apply(*pSurface, false, true);
    EXPECT_EQ(meshcheck::FullState(m), before);
}

TEST(MeshDefectTracker, UnlistedDefectsAreNotRepairedAndFillTypeReachesTheList)
{
    auto pSurface = surfacefix::CubeWithHole(6);
    gsk::MeshDefectTracker tracker;
    tracker.SetSurface(pSurface);
    tracker.FindDefects();
    ASSERT_EQ(tracker.m_Defects.size(), 1u);
    auto* pBoundary = dynamic_cast<gsk::BoundaryDefect*>(tracker.m_Defects.front().get());
    ASSERT_TRUE(pBoundary);
    pBoundary->m_nFillType = 5;
    tracker.SetFillType(1);
    EXPECT_EQ(pBoundary->m_nFillType, 5) << "the current value changes nothing";
    tracker.SetFillType(0);
    EXPECT_EQ(pBoundary->m_nFillType, 0);
    const std::string before = meshcheck::FullState(pSurface->Mesh());
    auto pStranger = boost::make_shared<gsk::BoundaryDefect>();
    pStranger->Initialize(pSurface, pBoundary->m_vLoop, 1);
    EXPECT_FALSE(tracker.TryRepairDefect(pStranger, boost::make_shared<SurfaceChange>()));
    EXPECT_EQ(meshcheck::FullState(pSurface->Mesh()), before);
    EXPECT_EQ(tracker.TryAutoRepairAll(boost::make_shared<SurfaceChange>(), 0, true, nullptr), 1)
        << "no pass runs";
}

} // namespace
