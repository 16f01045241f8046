// The change tracker: free-form edits become records that replay exactly,
// proven by the tracker's own forward and backward self-test.

#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VertexChange.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

namespace {

using gsk::GSurface;
using gsk::MeshChange;
using gsk::MeshChangeTracker;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using IDList = std::vector<std::uint32_t>;
using meshcheck::FullState;

IDList OneRing(const VFTriangleMesh& m, unsigned v)
{
    std::vector<unsigned> tris;
    m.GetVtxTriangles(v, tris);
    return IDList(tris.begin(), tris.end());
}

// A surface whose mesh has free slots in its ID ranges, data on every
// vertex and triangle, and a tracker over it.
struct Tracked {
    boost::shared_ptr<GSurface> surface{new GSurface()};
    MeshChangeTracker tracker;
    VFTriangleMesh& mesh() { return surface->Mesh(); }

    Tracked()
    {
        meshfix::Grid(mesh(), 4);
        for (unsigned v : mesh().Vertices())
            mesh().SetVertexColor(v, gsk::Color4f(0.01f * float(v), 0.5f, 1, 1));
        for (unsigned t : mesh().Triangles())
            mesh().SetTriangleGroup(t, 1 + t % 3);
        mesh().RemoveTriangle(0);
        mesh().RemoveTriangle(1);
        tracker.Initialize(&mesh());
        tracker.BeginChange(true);
    }
};

// Each edit saves what it is about to touch, as an editing tool does.
struct TrackedEdit {
    const char* name;
    std::function<void(VFTriangleMesh&, MeshChangeTracker&)> edit;
};

std::vector<TrackedEdit> TrackedEdits()
{
    // Vertex (i, j) = 5 i + j; vertex 12 is the centre.
    return {
        {"delete one triangle",
         [](VFTriangleMesh& m, MeshChangeTracker& t) {
             t.SaveTriangle(20);
             m.RemoveTriangle(20);
         }},
        {"only add triangles",
         [](VFTriangleMesh& m, MeshChangeTracker&) {
             const unsigned v = m.AppendVertex(Vector3f(-1, -1, 0));
             m.AppendTriangle(5, v, 6);
         }},
        {"replace the centre's one-ring reusing freed slots",
         [](VFTriangleMesh& m, MeshChangeTracker& t) {
             std::vector<unsigned> ring;
             m.GetVtxOneRingOrdered(12, ring);
             t.SaveVertexOneRing(12);
             for (unsigned tri : OneRing(m, 12))
                 m.RemoveTriangle(tri);
             const unsigned c = m.AppendVertex(Vector3f(2.1f, 2.2f, 0.3f));
             for (std::size_t i = 0; i < ring.size(); ++i)
                 m.AppendTriangle(ring[i], ring[(i + 1) % ring.size()], c, 4, gsk::IMesh::InvalidID);
         }},
        {"collapse an edge",
         [](VFTriangleMesh& m, MeshChangeTracker& t) {
             t.SaveOneRings({12, 13});
             m.CollapseEdge(m.FindEdge(12, 13));
         }},
        {"split an edge and move a vertex",
         [](VFTriangleMesh& m, MeshChangeTracker& t) {
             t.SaveVertexOneRing(12);
             t.SaveVertexOneRing(13);
             m.SplitEdge(m.FindEdge(12, 13));
             m.SetVertex(12, Vector3f(2, 2, 1));
         }},
    };
}

TEST(MeshChangeTrackerRecord, EveryTrackedEditProvesItselfAndReplays)
{
    for (const TrackedEdit& kind : TrackedEdits()) {
        SCOPED_TRACE(kind.name);
        Tracked t;
        const std::string sBefore = FullState(t.mesh());
        kind.edit(t.mesh(), t.tracker);
        ASSERT_TRUE(meshcheck::MeshIsConsistent(t.mesh()));
        const std::string sAfter = FullState(t.mesh());
        MeshChange change;
        EXPECT_TRUE(t.tracker.EndChange(change, true));
        for (int round = 0; round < 2; ++round) {
            change.Apply(*t.surface, false, false, false, nullptr);
            EXPECT_TRUE(meshcheck::MeshIsConsistent(t.mesh()));
            EXPECT_EQ(FullState(t.mesh()), sBefore) << "undo " << round;
            change.Apply(*t.surface, true, false, false, nullptr);
            EXPECT_EQ(FullState(t.mesh()), sAfter) << "redo " << round;
        }
    }
}

// An undo history: each edit reuses the slots the one before it freed, and
// the records still walk the mesh back and forth through every state.
TEST(MeshChangeTrackerRecord, HistoryOfEditsWalksBackAndForthThroughEveryState)
{
    Tracked t;
    std::vector<std::string> states{FullState(t.mesh())};
    std::vector<std::shared_ptr<MeshChange>> history;
    for (const TrackedEdit& kind : TrackedEdits()) {
        t.tracker.BeginChange(true);
        kind.edit(t.mesh(), t.tracker);
        history.push_back(std::make_shared<MeshChange>());
        ASSERT_TRUE(t.tracker.EndChange(*history.back(), true)) << kind.name;
        states.push_back(FullState(t.mesh()));
    }
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = history.size(); i-- > 0;) {
            history[i]->Apply(*t.surface, false, true, false, nullptr);
            ASSERT_EQ(FullState(t.mesh()), states[i]) << "undo to state " << i;
        }
        ASSERT_TRUE(meshcheck::MeshIsConsistent(t.mesh()));
        for (std::size_t i = 0; i < history.size(); ++i) {
            history[i]->Apply(*t.surface, true, true, false, nullptr);
            ASSERT_EQ(FullState(t.mesh()), states[i + 1]) << "redo to state " << i + 1;
        }
        ASSERT_TRUE(meshcheck::MeshIsConsistent(t.mesh()));
    }
}

TEST(MeshChangeTrackerRecord, PartsHoldExactlyWhatChanged)
{
    {
        Tracked t;
        t.tracker.SaveTriangle(20);
        t.tracker.SaveTriangle(20);
        t.mesh().RemoveTriangle(20);
        MeshChange change;
        t.tracker.EndChange(change, false);
        EXPECT_EQ(change.RemovedPart().m_vTriangleIDs, (IDList{20}));
        EXPECT_EQ(change.RemovedPart().m_vVertexIDs.size(), 3u);
        EXPECT_TRUE(change.AddedPart().m_vTriangleIDs.empty());
    }
    {
        Tracked t;
        const unsigned v = t.mesh().AppendVertex(Vector3f(1.5f, -1, 0));
        const unsigned tNew = t.mesh().AppendTriangle(2, 1, v);
        t.tracker.SaveTriangle(tNew); // created during the change: ignored
        MeshChange change;
        t.tracker.EndChange(change, false);
        EXPECT_TRUE(change.RemovedPart().m_vTriangleIDs.empty());
        EXPECT_EQ(change.AddedPart().m_vTriangleIDs, (IDList{tNew}));
    }
}

TEST(MeshChangeTrackerRecord, UnsavedEditFailsTheSelfTest)
{
    Tracked t;
    t.mesh().RemoveTriangle(20); // not saved first
    MeshChange change;
    AssertCapture capture;
    qvt_debug::set_message_level("general", 1);
    std::ostringstream out;
    qvt_debug::get_outputter()->use_stream(&out);
    EXPECT_FALSE(t.tracker.EndChange(change, true));
    qvt_debug::get_outputter()->use_stdout();
    qvt_debug::set_message_level("general", 0);
    EXPECT_NE(out.str().find("[MeshChangeTracker::TestChange] FAILED on forward"), std::string::npos) << out.str();
}

TEST(MeshChangeTrackerRecord, VertexMovesBecomeVertexChanges)
{
    Tracked t;
    const std::string sBefore = FullState(t.mesh());
    t.tracker.SaveVertex(12);
    t.tracker.SaveVertex(12);
    t.mesh().SetVertex(12, Vector3f(2, 2, 5));
    gsk::VertexChange change;
    AssertCapture capture;
    EXPECT_TRUE(t.tracker.BuildVertexChange(change, true));
    EXPECT_TRUE(capture.contains("! bTest"));
    EXPECT_EQ(change.Vertices(), (IDList{12}));
    change.Apply(t.mesh(), false, nullptr);
    EXPECT_EQ(FullState(t.mesh()), sBefore);
}

TEST(MeshChangeTrackerRecord, VerifyModeChecksUntouchedTrianglesAndPasses)
{
    Tracked t;
    t.tracker.SetVerifyMode(true);
    t.tracker.BeginChange(false);
    TrackedEdits()[2].edit(t.mesh(), t.tracker);
    MeshChange change;
    AssertCapture capture;
    EXPECT_TRUE(t.tracker.EndChange(change, false));
    EXPECT_TRUE(capture.reports.empty());
}

TEST(MeshChangeTrackerRecord, SavedUVTrianglesComeBackOnUndo)
{
    Tracked t;
    gsk::UVLayerMesh* pLayer = t.surface->GetUVLayerMesh(0, true);
    pLayer->InitializeFromVertexUVs(t.mesh(), 1);
    ASSERT_TRUE(pLayer->IsTriangle(20));
    t.tracker.AddUVLayer(pLayer);
    t.tracker.BeginChange(true);
    const std::string sLayer = FullState(*pLayer, false);
    t.tracker.SaveTriangle(20);
    t.mesh().RemoveTriangle(20);
    pLayer->RemoveTriangle(20);
    MeshChange change;
    EXPECT_TRUE(t.tracker.EndChange(change, true));
    EXPECT_TRUE(change.HasSubMeshUV());
    change.Apply(*t.surface, false, false, false, nullptr);
    EXPECT_EQ(FullState(*pLayer, false), sLayer);
    EXPECT_TRUE(meshcheck::UVLayerIsConsistent(*pLayer));
}

} // namespace
