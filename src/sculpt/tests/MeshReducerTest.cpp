// Edge-collapse reduction and the constrained-edge set it keeps: reductions
// checked by invariants (count reached, consistent and closed, no fold,
// boundaries, regions and constrained vertices kept), the queue order, the
// progress and cancel protocol, undo; the constraint set by its updates.

#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh_processing/MeshReducer.h"
#include "sculpt/libgeometry/mesh_processing/RefinementConstraint.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshState.h"
#include "sculpt/tests/support/RemeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using gsk::MeshReducer;
using gsk::RefinementConstraint;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using namespace remeshfix;

// Records progress calls; cancels from the given poll on.
class RecordingMonitor : public gsk::ProgressMonitor
{
public:
    explicit RecordingMonitor(int nCancelAtPoll = -1) : m_nCancelAtPoll(nCancelAtPoll) {}
    void SetStatusText(const std::string&) override {}
    void SetProgress(int, int) override {}
    void SetProgress(int nDone, int nTotal, const std::string& sText) override
    {
        m_vReports.push_back({nDone, nTotal});
        m_sText = sText;
    }
    void SetNumSubStages(int) override {}
    void BeginStage(int, const std::string&, double, double, int, bool) override {}
    void EndStage() override {}
    bool IsCancelled() override { return m_nCancelAtPoll >= 0 && m_nPolls++ >= m_nCancelAtPoll; }

    int m_nCancelAtPoll;
    int m_nPolls = 0;
    std::vector<std::pair<int, int>> m_vReports;
    std::string m_sText;
};

// ------------------------------------------------------------ constraint set

TEST(RefinementConstraint, FollowsCollapsesAndSplits)
{
    using Pairs = std::set<RefinementConstraint::VertexPair>;
    // Chain 1-2-3.
    RefinementConstraint c(Pairs{{1, 2}, {2, 3}}, 7);
    EXPECT_EQ(c.GetTag(), 7);
    EXPECT_TRUE(c.IsConstrainedEdge(2, 1));
    EXPECT_FALSE(c.VertexIsOnMultipleConstrainedEdges(2));

    // A vertex without constrained edges collapsing changes nothing.
    c.UpdateForCollapse(9, 1);
    EXPECT_TRUE(c.IsConstrainedEdge(1, 2) && c.IsConstrainedEdge(2, 3));

    // Removing 2 into 3 leaves exactly the edge 1-3.
    c.UpdateForCollapse(2, 3);
    EXPECT_FALSE(c.IsConstrainedVertex(2));
    EXPECT_TRUE(c.IsConstrainedEdge(1, 3) && c.IsConstrainedEdge(3, 1));
    EXPECT_FALSE(c.IsConstrainedEdge(3, 3));

    c.UpdateForSplit(1, 3, 10);
    EXPECT_FALSE(c.IsConstrainedEdge(1, 3));
    for (auto [a, b] : {std::pair{1u, 10u}, {10u, 1u}, {10u, 3u}, {3u, 10u}})
        EXPECT_TRUE(c.IsConstrainedEdge(a, b)) << a << "-" << b;
    // Splitting an unconstrained edge does nothing.
    c.UpdateForSplit(1, 4, 11);
    EXPECT_FALSE(c.IsConstrainedVertex(11));
}

TEST(RefinementConstraint, IsolatedEdgesAreDroppedAtConstruction)
{
    using Pairs = std::set<RefinementConstraint::VertexPair>;
    struct Case {
        const char* name;
        Pairs edges;
        bool bKept;
    };
    for (const Case& k : {Case{"single edge", {{1, 2}}, false}, Case{"two disjoint edges", {{1, 2}, {3, 4}}, false},
                          Case{"two edges sharing a vertex", {{1, 2}, {2, 3}}, true}}) {
        RefinementConstraint c(k.edges, 0);
        EXPECT_EQ(c.IsConstrainedVertex(1), k.bKept) << k.name;
        EXPECT_EQ(c.IsConstrainedEdge(1, 2), k.bKept) << k.name;
    }
    RefinementConstraint junction(Pairs{{0, 1}, {0, 2}, {0, 3}}, 0);
    EXPECT_TRUE(junction.VertexIsOnMultipleConstrainedEdges(0));
    junction.Clear();
    EXPECT_FALSE(junction.IsConstrainedVertex(0));
}

// ------------------------------------------------------------ reductions

TEST(MeshReducer, ReducingAClosedCubeKeepsItClosedFoldFreeAndItsVolume)
{
    struct Case {
        const char* name;
        int eCostMode;
        unsigned nTarget;
    };
    for (const Case& c : {Case{"quadric", 0, 60}, Case{"edge length", 1, 200}}) {
        VFTriangleMesh m;
        GridCube(m, 8);
        ASSERT_EQ(m.GetTriangleCount(), 768u);
        MeshReducer r;
        r.SetMesh(&m);
        r.SetCostMode(c.eCostMode);
        int nSignals = 0;
        r.SetEmitCollapseSignal(true);
        r.OnEdgeCollapsed.connect([&](unsigned kept, unsigned removed) {
            ++nSignals;
            EXPECT_TRUE(m.IsVertex(kept));
            EXPECT_FALSE(m.IsVertex(removed));
        });
        r.ReduceToTriangleCount(c.nTarget, nullptr);
        EXPECT_LE(m.GetTriangleCount(), c.nTarget) << c.name;
        EXPECT_GE(m.GetTriangleCount(), c.nTarget - 2) << c.name;
        EXPECT_EQ(nSignals, int(768 - m.GetTriangleCount()) / 2) << c.name;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m)) << c.name;
        EXPECT_EQ(BoundaryEdgeCount(m), 0u) << c.name;
        EXPECT_TRUE(ConsistentlyWound(m)) << c.name;
        EXPECT_EQ(FoldedEdgeCount(m), 0u) << c.name;
        if (c.eCostMode == 0) {
            // Flat faces cost nothing to reduce: the shape is the cube still.
            EXPECT_NEAR(SignedVolume(m), 1.0, 1e-4) << c.name;
            EXPECT_NEAR(Area(m), 6.0, 1e-4) << c.name;
        }
    }
}

TEST(MeshReducer, TargetAtOrAboveTheCountChangesNothing)
{
    VFTriangleMesh m;
    GridCube(m, 2);
    const std::string before = meshcheck::FullState(m);
    MeshReducer r;
    r.SetMesh(&m);
    r.ReduceToTriangleCount(m.GetTriangleCount(), nullptr);
    r.ReduceToTriangleCount(m.GetTriangleCount() + 5, nullptr);
    EXPECT_EQ(meshcheck::FullState(m), before);
    EXPECT_TRUE(r.m_vQueue.empty()) << "no queue was built";
}

TEST(MeshReducer, PreservedBoundaryKeepsEveryBoundaryEdgeAndPosition)
{
    VFTriangleMesh m;
    BumpGrid(m, 10, 0.3f);
    const auto boundaryBefore = Positions(m, true);
    std::set<std::pair<unsigned, unsigned>> edgesBefore;
    for (unsigned e : m.Edges())
        if (m.IsBoundaryEdge(e)) {
            unsigned ev[2];
            m.GetEdgeV(e, ev);
            edgesBefore.insert(std::minmax(ev[0], ev[1]));
        }
    MeshReducer r;
    r.SetMesh(&m);
    r.ReduceToTriangleCount(50, nullptr);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_LT(m.GetTriangleCount(), 200u);
    EXPECT_EQ(FoldedEdgeCount(m), 0u);
    EXPECT_EQ(Positions(m, true), boundaryBefore);
    std::set<std::pair<unsigned, unsigned>> edgesAfter;
    for (unsigned e : m.Edges())
        if (m.IsBoundaryEdge(e)) {
            unsigned ev[2];
            m.GetEdgeV(e, ev);
            edgesAfter.insert(std::minmax(ev[0], ev[1]));
        }
    EXPECT_EQ(edgesAfter, edgesBefore);
}

TEST(MeshReducer, FreeBoundaryCollapsesOntoTheBoundaryEnd)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 6);
    MeshReducer r;
    r.SetMesh(&m);
    r.SetPreserveBoundaries(false);
    r.SetCostMode(1);
    r.ReduceToTriangleCount(20, nullptr);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_LE(m.GetTriangleCount(), 20u);
    // Every vertex still lies on the flat grid's square outline or inside.
    for (const auto& [v, p] : Positions(m, false)) {
        EXPECT_GE(p.X(), 0.0f);
        EXPECT_LE(p.X(), 6.0f);
        EXPECT_EQ(p.Z(), 0.0f);
    }
    EXPECT_EQ(FoldedEdgeCount(m), 0u);
}

TEST(MeshReducer, RegionTargetCountsInsideTrianglesAndLeavesTheOutsideAlone)
{
    VFTriangleMesh m;
    BumpGrid(m, 12, 0.2f);
    std::set<unsigned> roi;
    std::string outsideBefore;
    for (unsigned t : m.Triangles())
        if (m.GetTriCentroid(t).X() < 0.5f)
            roi.insert(t);
    auto outsideState = [&]() {
        std::string s;
        for (unsigned t : m.Triangles())
            if (!roi.count(t)) {
                s += std::to_string(t) + ":";
                for (int j = 0; j < 3; ++j) {
                    const Vector3f p = Corner(m, t, j);
                    s += std::to_string(m.GetTriangle(t)[j]) + "(" + std::to_string(p.X()) + "," +
                         std::to_string(p.Y()) + "," + std::to_string(p.Z()) + ")";
                }
            }
        return s;
    };
    outsideBefore = outsideState();
    const unsigned nOutside = m.GetTriangleCount() - unsigned(roi.size());
    MeshReducer r;
    r.SetMesh(&m);
    r.SetROI(roi, true);
    EXPECT_TRUE(r.m_bHaveROI);
    EXPECT_EQ(r.m_nOutsideROITriangles, nOutside);
    r.ReduceToTriangleCount(40, nullptr);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_EQ(outsideState(), outsideBefore);
    EXPECT_LT(m.GetTriangleCount() - nOutside, unsigned(roi.size()));

    // A region of every triangle is no region.
    VFTriangleMesh whole;
    GridCube(whole, 2);
    std::vector<unsigned> tris = AllTriangles(whole);
    MeshReducer r2;
    r2.SetMesh(&whole);
    r2.SetROI(std::set<unsigned>(tris.begin(), tris.end()), true);
    EXPECT_FALSE(r2.m_bHaveROI);
    r2.ReduceToTriangleCount(12, nullptr);
    EXPECT_LE(whole.GetTriangleCount(), 12u);
}

TEST(MeshReducer, LengthModeQueueIsOrderedByLengthThenVertexIDs)
{
    // Vertex 0 at the apex: the edges (0,1), (0,2) and (1,2) of a right
    // isosceles triangle; the two legs tie on length.
    VFTriangleMesh m;
    meshfix::Triangle(m);
    MeshReducer r;
    r.SetMesh(&m);
    r.BuildQueue(1);
    ASSERT_EQ(r.m_vQueue.size(), 3u);
    ASSERT_EQ(r.m_vEdgeItrMap2.size(), 3u);
    std::vector<std::pair<unsigned, unsigned>> order;
    for (const auto& e : r.m_vQueue)
        order.push_back({e.nLowVertex, e.nHighVertex});
    EXPECT_EQ(order, (std::vector<std::pair<unsigned, unsigned>>{{0, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(r.m_nCollapseStamp, 1u);
}

TEST(MeshReducer, BothEndsOnTheBoundaryOrConstrainedDecideTheCollapse)
{
    // Grid 2 x 2: the centre vertex 4 is the only interior vertex and the
    // interior edge (4, 8) joins it to the corner 8, which stays in place.
    VFTriangleMesh m;
    meshfix::Grid(m, 2);
    MeshReducer r;
    r.SetMesh(&m);
    const unsigned e = m.FindEdge(4, 8);
    ASSERT_NE(e, gsk::IMesh::InvalidID);
    unsigned ev[2], et[2];
    m.GetEdge(e, ev, et);
    MeshReducer::CollapseRequest req{e, ev[0], ev[1], std::min(et[0], et[1]), std::max(et[0], et[1]), 1, 0, 0};
    EXPECT_EQ(r.TryCollapseEdge(req), MeshReducer::Collapsed);
    EXPECT_EQ(req.vKept, 8u);
    EXPECT_EQ(Position(m, 8), Vector3f(2, 2, 0));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));

    // An interior edge whose two ends are boundary vertices is refused.
    VFTriangleMesh strip;
    meshfix::Grid(strip, 1);
    const unsigned diagonal = strip.FindEdge(0, 3);
    strip.GetEdge(diagonal, ev, et);
    MeshReducer r2;
    r2.SetMesh(&strip);
    MeshReducer::CollapseRequest req2{diagonal, ev[0], ev[1], std::min(et[0], et[1]), std::max(et[0], et[1]), 1, 0, 0};
    EXPECT_EQ(r2.TryCollapseEdge(req2), MeshReducer::RefusedPreserved);
    EXPECT_EQ(strip.GetTriangleCount(), 2u);
}

TEST(MeshReducer, ConstrainedVerticesStayAndTheirEdgesReattach)
{
    VFTriangleMesh m;
    BumpGrid(m, 8, 0.0f);
    // A constrained line along row 4: vertices 36 .. 44.
    std::set<RefinementConstraint::VertexPair> line;
    for (unsigned j = 0; j < 8; ++j)
        line.insert({36 + j, 37 + j});
    auto constraint = std::make_shared<RefinementConstraint>(line, 1);
    const auto before = Positions(m, false);
    MeshReducer r;
    r.SetMesh(&m);
    r.AddConstraint(constraint);
    r.SetCostMode(1);
    r.ReduceToTriangleCount(30, nullptr);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_LT(m.GetTriangleCount(), 128u);
    // A collapse moves a constrained vertex only along the line (both ends
    // constrained); one with an unconstrained partner stays where it is.
    // Every constrained edge is an edge of the mesh.
    for (unsigned v : m.Vertices())
        if (constraint->IsConstrainedVertex(v))
            EXPECT_FLOAT_EQ(Position(m, v).Y(), 0.5f) << v;
    EXPECT_EQ(Position(m, 36), before.at(36));
    EXPECT_EQ(Position(m, 44), before.at(44));
    for (unsigned a : m.Vertices())
        for (unsigned b : m.Vertices())
            if (a < b && constraint->IsConstrainedEdge(a, b))
                EXPECT_NE(m.FindEdge(a, b), gsk::IMesh::InvalidID) << a << "-" << b;
}

TEST(MeshReducer, MinEdgeLengthCollapsesOnlyEdgesStrictlyShorter)
{
    struct Case {
        const char* name;
        float fLength;
        bool bChanges;
    };
    // Unit grid: every axis edge is 1, diagonals sqrt(2).
    for (const Case& c : {Case{"below every edge", 0.5f, false}, Case{"exactly the axis edges", 1.0f, false},
                          Case{"above the axis edges", 1.2f, true}}) {
        VFTriangleMesh m;
        BumpGrid(m, 6, 0.0f);
        for (unsigned v : m.Vertices())
            m.SetVertex(v, Position(m, v) * 6.0f);
        const std::string before = meshcheck::FullState(m);
        MeshReducer r;
        r.SetMesh(&m);
        r.ReduceToMinEdgeLength(c.fLength, nullptr);
        EXPECT_EQ(meshcheck::FullState(m) != before, c.bChanges) << c.name;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m)) << c.name;
        EXPECT_EQ(FoldedEdgeCount(m), 0u) << c.name;
    }
}

TEST(MeshReducer, CancelStopsAReductionKeepingTheCollapsesMade)
{
    // Minimum edge length: the first poll cancels, nothing changes.
    {
        VFTriangleMesh m;
        GridCube(m, 6);
        const std::string before = meshcheck::FullState(m);
        RecordingMonitor monitor(0);
        MeshReducer r;
        r.SetMesh(&m);
        r.ReduceToMinEdgeLength(0.5f, &monitor);
        EXPECT_EQ(meshcheck::FullState(m), before);
    }
    // Triangle count: stops at the first progress point after 100 removed
    // triangles, far above the target.
    {
        VFTriangleMesh m;
        GridCube(m, 10);
        const unsigned start = m.GetTriangleCount();
        RecordingMonitor monitor(0);
        MeshReducer r;
        r.SetMesh(&m);
        r.ReduceToTriangleCount(100, &monitor);
        EXPECT_LT(m.GetTriangleCount(), start);
        EXPECT_GE(m.GetTriangleCount(), start - 102);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    }
    // Without cancelling, progress runs up to 1000 per mille.
    {
        VFTriangleMesh m;
        GridCube(m, 10);
        RecordingMonitor monitor;
        MeshReducer r;
        r.SetMesh(&m);
        r.ReduceToTriangleCount(100, &monitor);
        ASSERT_FALSE(monitor.m_vReports.empty());
        EXPECT_EQ(monitor.m_sText, "%1 tris");
        for (const auto& [done, total] : monitor.m_vReports) {
            EXPECT_EQ(total, 1000);
            EXPECT_LE(done, 1000);
        }
    }
}

TEST(MeshReducer, MaxErrorStopsAtTheFirstCostAboveTheBound)
{
    VFTriangleMesh m;
    BumpGrid(m, 12, 0.3f);
    MeshReducer r;
    r.SetMesh(&m);
    r.ReduceToMaxError(0.0f, nullptr);
    const unsigned afterZero = m.GetTriangleCount();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    r.ReduceToMaxError(1e-3f, nullptr);
    EXPECT_LT(m.GetTriangleCount(), afterZero);
    EXPECT_EQ(r.m_vQueue.size(), r.m_vEdgeItrMap2.size());
    // Only the quadric mode reduces by error.
    VFTriangleMesh m2;
    BumpGrid(m2, 4, 0.3f);
    const std::string before = meshcheck::FullState(m2);
    MeshReducer r2;
    r2.SetMesh(&m2);
    r2.SetCostMode(1);
    r2.ReduceToMaxError(1.0f, nullptr);
    EXPECT_EQ(meshcheck::FullState(m2), before);
}

TEST(MeshReducer, UndoThroughTheChangeTrackerRestoresTheInputExactly)
{
    boost::shared_ptr<gsk::GSurface> surface(new gsk::GSurface());
    VFTriangleMesh& m = surface->Mesh();
    BumpGrid(m, 8, 0.3f);
    gsk::MeshChangeTracker tracker;
    tracker.Initialize(&m);
    tracker.BeginChange(true);
    const std::string before = meshcheck::FullState(m);
    MeshReducer r;
    r.SetMesh(&m);
    r.SetChangeTracker(&tracker);
    r.ReduceToTriangleCount(40, nullptr);
    const std::string after = meshcheck::FullState(m);
    ASSERT_NE(after, before);
    gsk::MeshChange change;
    ASSERT_TRUE(tracker.EndChange(change, true));
    change.Apply(*surface, false, false, false, nullptr);
    EXPECT_EQ(meshcheck::FullState(m), before);
    change.Apply(*surface, true, false, false, nullptr);
    EXPECT_EQ(meshcheck::FullState(m), after);
}

// ------------------------------------------------------------ exact results

// A UV sphere of 4,800 triangles whose radius carries waves and a seeded
// jitter, so costs rarely tie and the collapse order matters; optionally
// with a cap cut off to give it a boundary.
void JitteredSphere(VFTriangleMesh& m, bool bOpen)
{
    constexpr unsigned kRings = 41, kSegments = 60;
    std::uint32_t seed = 12345u;
    auto jitter = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24) - 0.5f;
    };
    const float pi = 3.14159265f;
    auto point = [&](float theta, float phi) {
        const float r = 1.0f + 0.08f * std::sin(3 * theta) * std::cos(2 * phi) + 0.01f * jitter();
        return Vector3f(r * std::sin(theta) * std::cos(phi), r * std::sin(theta) * std::sin(phi), r * std::cos(theta));
    };
    const unsigned north = m.AppendVertex(point(0, 0));
    for (unsigned i = 1; i < kRings; ++i)
        for (unsigned j = 0; j < kSegments; ++j)
            m.AppendVertex(point(pi * float(i) / kRings, 2 * pi * float(j) / kSegments));
    const unsigned south = m.AppendVertex(point(pi, 0));
    auto ring = [&](unsigned i, unsigned j) { return 1 + (i - 1) * kSegments + j % kSegments; };
    for (unsigned j = 0; j < kSegments; ++j) {
        if (!bOpen)
            m.AppendTriangle(north, ring(1, j), ring(1, j + 1));
        m.AppendTriangle(south, ring(kRings - 1, j + 1), ring(kRings - 1, j));
        for (unsigned i = 1; i + 1 < kRings; ++i) {
            m.AppendTriangle(ring(i, j), ring(i + 1, j), ring(i + 1, j + 1));
            m.AppendTriangle(ring(i, j), ring(i + 1, j + 1), ring(i, j + 1));
        }
    }
    if (bOpen)
        m.RemoveVertex(north);
}

// FNV-1a over the IDs and corners of every triangle and the ID, position and
// normal bits of every vertex: equal only for the very same mesh.
std::uint64_t MeshDigest(const VFTriangleMesh& m)
{
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint32_t word) {
        for (int k = 0; k < 4; ++k) {
            h ^= (word >> (8 * k)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    auto mixFloat = [&mix](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        mix(bits);
    };
    for (unsigned t = 0; t < m.GetMaxTriangleID(); ++t)
        if (m.IsTriangle(t)) {
            mix(t);
            for (int j = 0; j < 3; ++j)
                mix(m.GetTriangle(t)[j]);
        }
    for (unsigned v = 0; v < m.GetMaxVertexID(); ++v)
        if (m.IsVertex(v)) {
            Vector3f p, n;
            m.GetVertex(v, p, &n);
            mix(v);
            for (float f : {p.X(), p.Y(), p.Z(), n.X(), n.Y(), n.Z()})
                mixFloat(f);
        }
    return h;
}

// The queue pops in one exact order (cost, length, stamp, vertex IDs): the
// reduced meshes must stay bit for bit those recorded here, so a change of
// queue structure or of any shortcut in the collapse step cannot reorder or
// alter a single collapse unnoticed.
TEST(MeshReducer, SeededSphereReducesToTheRecordedMeshExactly)
{
    struct Case {
        const char* name;
        int eCostMode;
        bool bOpen;
        bool bPreserveBoundaries;
        unsigned nTarget;
        std::uint64_t nDigest;
    };
    const Case cases[] = {
        {"quadric, closed", 0, false, true, 600, 16409460798207368261ull},
        {"quadric, open, boundary kept", 0, true, true, 900, 8163059487523636883ull},
        {"quadric, open, boundary free", 0, true, false, 900, 11964994253206033389ull},
        {"edge length, closed", 1, false, true, 600, 12689778781827069860ull},
    };
    for (const Case& c : cases) {
        VFTriangleMesh m;
        JitteredSphere(m, c.bOpen);
        MeshReducer r;
        r.SetMesh(&m);
        r.SetCostMode(c.eCostMode);
        r.SetPreserveBoundaries(c.bPreserveBoundaries);
        r.ReduceToTriangleCount(c.nTarget, nullptr);
        EXPECT_LE(m.GetTriangleCount(), c.nTarget) << c.name;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m)) << c.name;
        EXPECT_EQ(MeshDigest(m), c.nDigest) << c.name << " (" << m.GetTriangleCount() << " triangles)";
    }
}

} // namespace
