#include "sculpt/libgeometry/fabrication/SupportForestGenerator.h"
#include "sculpt/libgeometry/fabrication/SupportMesher.h"
#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/fabrication/SupportGenPolicy.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include "support/AssertCapture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <map>
#include <set>
#include <tuple>

namespace {

using gsk::Box3f;
using gsk::SupportForestGenerator;
using gsk::SupportPostGraph;
using gsk::Vector3f;
using Handle = SupportPostGraph::NodeHandle;

// Closed box with outward faces (inward ones for a cavity).
void AddBox(gsk::VFTriangleMesh& m, const Vector3f& lo, const Vector3f& hi, bool bInward = false)
{
    unsigned v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = m.AppendVertex(Vector3f(i & 1 ? hi[0] : lo[0], i & 2 ? hi[1] : lo[1], i & 4 ? hi[2] : lo[2]));
    const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        if (bInward) {
            m.AppendTriangle(v[f[0]], v[f[2]], v[f[1]]);
            m.AppendTriangle(v[f[0]], v[f[3]], v[f[2]]);
        } else {
            m.AppendTriangle(v[f[0]], v[f[1]], v[f[2]]);
            m.AppendTriangle(v[f[0]], v[f[2]], v[f[3]]);
        }
    }
}

// A T standing on the plate (world Y up): a stem 2 wide and 4 high under a
// slab 12 long, 4 deep and 1 thick whose two arms overhang by 5.
boost::shared_ptr<gsk::GSurface> TShape()
{
    auto* pMesh = new gsk::VFTriangleMesh();
    AddBox(*pMesh, Vector3f(-1, 0, -1), Vector3f(1, 4, 1));
    AddBox(*pMesh, Vector3f(-6, 4, -2), Vector3f(6, 5, 2));
    return boost::make_shared<gsk::GSurface>(pMesh, nullptr, true);
}

// Records every tube it is given and numbers them.
class RecordingSink : public gsk::ISupportGeometryGenerator
{
public:
    bool GenerateGeometry(gsk::VFTriangleMesh& mesh, const boost::shared_ptr<gsk::SurfaceChange>&,
                          std::int32_t& nID) override
    {
        if (bReject)
            return false;
        nID = std::int32_t(vTriangleCounts.size()) + 100;
        vTriangleCounts.push_back(mesh.GetTriangleCount());
        return true;
    }
    std::vector<unsigned> vTriangleCounts;
    bool bReject = false;
};

struct TForest {
    boost::shared_ptr<gsk::GSurface> pSurface = TShape();
    RecordingSink sink;
    SupportForestGenerator gen;
    std::vector<Vector3f> vSamplePoints;

    explicit TForest(std::int32_t nOptimizeRounds = 3)
    {
        gen.m_pSurface = pSurface;
        gen.m_pGeometrySink = &sink;
        // Build frame: X world +X, Y world -Z, Z world +Y, origin on the plate.
        gen.m_BuildFrame.SetAxes(Vector3f(1, 0, 0), Vector3f(0, 0, -1), Vector3f(0, 1, 0));
        gen.m_fUnitScale = 1;
        gen.m_fLayerHeight = 0.1f;
        gen.m_fPostRadius = 0.3f;
        gen.m_fTipRadius = 0.15f;
        gen.m_fTipLength = 0.5f;
        gen.m_fBaseRadius = 0.8f;
        gen.m_fBaseHeight = 0.2f;
        gen.m_fTolerance = 0.1f;
        gen.m_nOptimizeRounds = nOptimizeRounds;
        for (float x : {-5.0f, -3.5f, 3.5f, 5.0f})
            for (float z : {-1.0f, 1.0f})
                vSamplePoints.emplace_back(x, 4, z);
    }

    void Run()
    {
        gsk::MeshPointSampler sampler;
        for (const Vector3f& p : vSamplePoints) {
            gsk::MeshPointSampler::Sample s;
            s.vPosition = p;
            Vector3f vNearest;
            pSurface->Octree().FindNearestTriangle(p, vNearest, s.tID);
            s.fRadius = 0.5f;
            sampler.m_vSamples.push_back(s);
        }
        gen.Initialize(sampler);
        gen.Generate(boost::make_shared<gsk::SurfaceChange>());
    }

    SupportPostGraph& Graph() { return *gen.m_pGraph; }
};

// Where the chain of primary links from h ends (invalid on a loop).
Handle ChainEnd(SupportPostGraph& g, Handle h)
{
    for (std::size_t n = 0; n <= g.lNodes.size(); ++n) {
        if (h->hNext == g.invalid_node())
            return h;
        h = h->hNext;
    }
    return g.invalid_node();
}

bool SegmentHitsModel(gsk::GSurface& surface, const Vector3f& a, const Vector3f& b)
{
    const float fLength = (b - a).Length();
    if (fLength == 0)
        return false;
    Vector3f vHit;
    unsigned tHit;
    return surface.Octree().FindHitTriangleWithin(a, (b - a) / fLength, vHit, tHit, fLength) &&
           (vHit - a).Length() < fLength - 1e-4f;
}

// Every node a graph element names must still be a node of the graph.
void ExpectConsistent(SupportPostGraph& g)
{
    std::set<const SupportPostGraph::Node*> nodes;
    for (const auto& n : g.lNodes)
        nodes.insert(&n);
    const auto Known = [&](const Handle& h) { return nodes.count(&*h) == 1; };
    for (auto& n : g.lNodes) {
        if (n.hNext != g.invalid_node()) {
            EXPECT_TRUE(Known(n.hNext));
        }
        for (const Handle& h : n.vParents)
            EXPECT_TRUE(Known(h));
        for (const Handle& h : n.vExtraNext)
            EXPECT_TRUE(Known(h));
    }
    for (const auto& e : g.vEdges) {
        EXPECT_TRUE(Known(e.hFrom));
        EXPECT_TRUE(Known(e.hTo));
    }
    for (const Handle& h : g.AttachSet)
        EXPECT_TRUE(Known(h));
}

TEST(SupportForestGeneratorTest, EveryOverhangSampleIsCarriedToThePlateOrTheModelWithoutCrossingIt)
{
    struct Case {
        std::int32_t nRounds;
        bool bResin; // tips pushed into the surface, tip bases searched, braces every 2.5
    };
    for (const Case c : {Case{0, false}, Case{3, false}, Case{3, true}}) {
        SCOPED_TRACE(testing::Message() << c.nRounds << (c.bResin ? " resin" : " filament"));
        TForest s(c.nRounds);
        if (c.bResin) {
            s.gen.m_pPolicy = boost::make_shared<gsk::Generic3DPrintPolicy>(gsk::StandardSLAPolicy());
            s.gen.m_fUnitScale = 0.5f;
        }
        s.Run();
        SupportPostGraph& g = s.Graph();
        ExpectConsistent(g);
        EXPECT_FALSE(g.bIsEmpty);
        EXPECT_TRUE(s.gen.m_ActiveNodes.empty());

        std::vector<Handle> vTips;
        for (Handle h = g.lNodes.begin(); h != g.lNodes.end(); ++h)
            if (h->bIsTip)
                vTips.push_back(h);
        ASSERT_EQ(vTips.size(), s.vSamplePoints.size());
        for (const Handle& tip : vTips) {
            SCOPED_TRACE(testing::Message() << "tip at " << tip->vPosition[0] << ", " << tip->vPosition[2]);
            // On the underside, or pushed into it by the resin policy.
            EXPECT_NEAR(tip->vPosition[1], c.bResin ? 4.0125f : 4.0f, 1e-5f);
            const Handle end = ChainEnd(g, tip);
            ASSERT_NE(end, g.invalid_node()) << "loop in the chain";
            ASSERT_TRUE(end->bIsGroundTerminator || end->bIsObjectTerminator);
            if (end->bIsGroundTerminator) {
                EXPECT_NEAR(end->vPosition[1], 0.0f, 1e-5f);
            } else {
                Vector3f vNearest;
                unsigned tID;
                s.pSurface->Octree().FindNearestTriangle(end->vPosition, vNearest, tID);
                EXPECT_LT((vNearest - end->vPosition).Length(), 0.1f);
            }
            // Segments below the tip's own contact stay out of the model.
            for (Handle h = tip->hNext; h->hNext != g.invalid_node(); h = h->hNext) {
                if (h->hNext->bIsObjectTerminator)
                    break;
                EXPECT_FALSE(SegmentHitsModel(*s.pSurface, h->vPosition, h->hNext->vPosition))
                    << "segment from " << h->vPosition[0] << "," << h->vPosition[1] << "," << h->vPosition[2];
                EXPECT_LE(h->hNext->fY, h->fY);
            }
        }
        // Neighbouring tips share trunks: some plain node carries two branches.
        bool bMerged = false;
        for (const auto& n : g.lNodes)
            bMerged |= !n.bIsTip && !n.bIsGroundTerminator && !n.bIsObjectTerminator && n.vParents.size() >= 2;
        EXPECT_TRUE(bMerged);
        // The preview handed tubes to the sink and tagged the edges it covered.
        ASSERT_FALSE(s.sink.vTriangleCounts.empty());
        for (unsigned n : s.sink.vTriangleCounts)
            EXPECT_GT(n, 0u);
        int nTagged = 0, nBraces = 0;
        for (const auto& e : g.vEdges) {
            nTagged += e.nMeshID >= 100;
            nBraces += e.nType == 1;
        }
        EXPECT_GT(nTagged, 0);
        EXPECT_EQ(nBraces > 0, c.bResin);
    }
}

// Records the top-level stages a run begins (sub-stages of the pruning
// passes are told apart by their text).
class StageRecorder : public gsk::ProgressMonitor
{
public:
    void SetStatusText(const std::string& sText) override { vTexts.push_back(sText); }
    void SetProgress(int, int) override {}
    void SetProgress(int, int, const std::string&) override {}
    void SetNumSubStages(int) override {}
    void BeginStage(int nStage, const std::string& sText, double dLow, double dHigh, int nKind, bool) override
    {
        if (sText != "pruning")
            vStages.push_back({nStage, nKind, dLow, dHigh});
    }
    void EndStage() override {}
    bool IsCancelled() override { return false; }

    struct Stage {
        int nIndex, nKind;
        double dLow, dHigh;
        bool operator==(const Stage&) const = default;
    };
    std::vector<Stage> vStages;
    std::vector<std::string> vTexts;
};

TEST(SupportForestGeneratorTest, StagesAndTheirFractionsFollowTheOptimizationRounds)
{
    using Stage = StageRecorder::Stage;
    struct Case {
        std::int32_t nRounds;
        std::vector<Stage> stages;
    };
    const Case cases[] = {
        {0, {{0, 8, 0, 0.025}, {1, 8, 0.025, 0.1}, {5, 11, 0.85, 0.9}, {6, 12, 0.9, 1.0}}},
        {2,
         {{0, 8, 0, 0.025},
          {1, 8, 0.025, 0.1},
          {2, 9, 0.1, 0.45},
          {3, 10, 0.45, 0.55},
          {4, 9, 0.55, 0.85},
          {5, 11, 0.85, 0.9},
          {6, 12, 0.9, 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nRounds);
        TForest s(c.nRounds);
        StageRecorder recorder;
        s.gen.m_pProgress = &recorder;
        s.Run();
        EXPECT_EQ(recorder.vStages, c.stages);
        // Counts replace the placeholders of the texts.
        for (const std::string& sText : recorder.vTexts)
            EXPECT_EQ(sText.find('%'), std::string::npos) << sText;
    }
}

TEST(SupportForestGeneratorTest, InitializationPlacesTipsAndKeepsGroundTerminatorsOffTheFootprint)
{
    TForest s;
    // A sample on the plate gives nothing; one whose tip would end within a
    // layer of the plate stands straight on a new ground terminator.
    s.vSamplePoints = {Vector3f(-5, 4, 1), Vector3f(8, 0.0005f, 8)};
    gsk::MeshPointSampler sampler;
    for (const Vector3f& p : s.vSamplePoints) {
        gsk::MeshPointSampler::Sample sample;
        sample.vPosition = p;
        Vector3f vNearest;
        s.pSurface->Octree().FindNearestTriangle(p, vNearest, sample.tID);
        sampler.m_vSamples.push_back(sample);
    }
    auto* pLow = new gsk::VFTriangleMesh();
    AddBox(*pLow, Vector3f(-1, 0.55f, -1), Vector3f(1, 1, 1));
    AddBox(*pLow, Vector3f(-6, 0, -6), Vector3f(-5, 3, -5)); // a post standing on the plate
    s.gen.m_pSurface = boost::make_shared<gsk::GSurface>(pLow, nullptr, true);
    gsk::MeshPointSampler::Sample low;
    low.vPosition = Vector3f(0, 0.55f, 0);
    Vector3f vNearest;
    s.gen.m_pSurface->Octree().FindNearestTriangle(low.vPosition, vNearest, low.tID);
    sampler.m_vSamples = {low, sampler.m_vSamples[1]};
    s.gen.Initialize(sampler);
    SupportPostGraph& g = s.Graph();

    int nTips = 0, nGround = 0;
    for (Handle h = g.lNodes.begin(); h != g.lNodes.end(); ++h) {
        if (h->bIsTip) {
            ++nTips;
            ASSERT_NE(h->hNext, g.invalid_node());
            EXPECT_TRUE(h->hNext->bIsGroundTerminator) << "the short tip lands on the plate directly";
            EXPECT_EQ(h->hNext->vPosition, Vector3f(0, 0, 0));
        }
        if (h->bIsGroundTerminator && !h->vParents.empty() && g.AttachSet.count(h->vParents[0])) {
            ++nGround;
            // Not under the post standing on the plate (one grid cell of slack).
            const Vector3f p = h->vPosition;
            EXPECT_FALSE(p[0] > -5.95f && p[0] < -5.05f && p[2] > -5.95f && p[2] < -5.05f)
                << p[0] << ", " << p[2];
            EXPECT_EQ(p[1], 0.0f);
        }
    }
    EXPECT_EQ(nTips, 1);
    EXPECT_TRUE(s.gen.m_ActiveNodes.empty());
    EXPECT_GT(nGround, 20);
    // Object terminators stand on the upward faces with their attach nodes
    // a tip length above.
    int nObject = 0;
    for (const auto& n : g.lNodes)
        if (n.bIsObjectTerminator) {
            ++nObject;
            ASSERT_EQ(n.vParents.size(), 1u);
            EXPECT_NEAR(n.vParents[0]->vPosition[1] - n.vPosition[1], s.gen.m_fTipLength, 1e-5f);
        }
    EXPECT_GT(nObject, 0);
}

TEST(SupportForestGeneratorTest, TheGeneratedForestMeshesIntoAClosedSolid)
{
    TForest s;
    s.Run();
    gsk::SupportMesher mesher(s.gen.m_pGraph.get(), 1.0f);
    mesher.SetCellSize(0.1f);
    gsk::VoxelGrid<float, float> grid;
    mesher.GenerateSolid(grid, nullptr);
    auto pSolid = boost::make_shared<gsk::GSurface>();
    mesher.GenerateMesh(grid, pSolid, nullptr);
    const gsk::VFTriangleMesh& mesh = pSolid->Mesh();
    ASSERT_GT(mesh.GetTriangleCount(), 100u);
    unsigned nBoundary = 0;
    for (unsigned e = 0; e < mesh.GetMaxEdgeID(); ++e)
        nBoundary += mesh.IsEdge(e) && mesh.IsBoundaryEdge(e);
    EXPECT_EQ(nBoundary, 0u);
    // The solid reaches from the plate up to the underside of the arms.
    Box3f box;
    mesh.GetBounds(box);
    EXPECT_LT(box.Min[1], 0.1f);
    EXPECT_GT(box.Max[1], 3.9f);
}

TEST(SupportForestGeneratorTest, GroundUnderAFloatingObjectTakesTerminatorsThoughTheFootprintProbeLeavesTheGrid)
{
    // The footprint grid holds the lowest layers of the object; far above
    // the plate, the probe at the plate lies outside it and must count as
    // "nothing stands here" rather than read past the grid.
    TForest s;
    auto* pMesh = new gsk::VFTriangleMesh();
    AddBox(*pMesh, Vector3f(-1, 5, -1), Vector3f(1, 6, 1));
    s.gen.m_pSurface = boost::make_shared<gsk::GSurface>(pMesh, nullptr, true);
    s.gen.m_bObjectTerminators = false;
    gsk::MeshPointSampler sampler;
    gsk::MeshPointSampler::Sample sample;
    sample.vPosition = Vector3f(0, 5, 0);
    Vector3f vNearest;
    s.gen.m_pSurface->Octree().FindNearestTriangle(sample.vPosition, vNearest, sample.tID);
    sampler.m_vSamples.push_back(sample);
    s.gen.Initialize(sampler);
    int nUnder = 0;
    for (const auto& n : s.Graph().lNodes)
        nUnder += n.bIsGroundTerminator && std::fabs(n.vPosition[0]) < 1 && std::fabs(n.vPosition[2]) < 1;
    EXPECT_GT(nUnder, 0);
    s.gen.Generate(boost::make_shared<gsk::SurfaceChange>());
    ExpectConsistent(s.Graph());
    for (const auto& n : s.Graph().lNodes)
        if (n.bIsTip) {
            const Handle end = ChainEnd(s.Graph(), n.hSelf);
            ASSERT_NE(end, s.Graph().invalid_node());
            EXPECT_TRUE(end->bIsGroundTerminator);
        }
}

TEST(SupportForestGeneratorTest, RunsAreDeterministic)
{
    const auto Snapshot = [] {
        TForest s;
        s.Run();
        std::vector<std::tuple<int, float, float, float, int>> v;
        for (const auto& n : s.Graph().lNodes)
            v.emplace_back(n.nID, n.vPosition[0], n.vPosition[1], n.vPosition[2],
                           n.hNext == s.Graph().invalid_node() ? -1 : n.hNext->nID);
        return std::make_pair(v, s.sink.vTriangleCounts);
    };
    EXPECT_EQ(Snapshot(), Snapshot());
}

TEST(SupportForestGeneratorTest, SegmentTestBlocksPathsThroughTheModelAndOutsideTheBuildBox)
{
    TForest s;
    s.gen.m_pGraph = boost::make_shared<SupportPostGraph>();
    struct Case {
        const char* name;
        Vector3f from, to;
        bool bUseBox;
        bool bBlocked;
    };
    const Case cases[] = {
        {"through the slab", Vector3f(-3, 6, 0), Vector3f(-3, 3, 0), false, true},
        {"beside the model", Vector3f(-8, 6, 0), Vector3f(-8, 0.5f, 0), false, false},
        {"grazing the arm's end", Vector3f(-6.2f, 6, 0), Vector3f(-6.2f, 3, 0), false, true},
        {"outside the build box", Vector3f(-8, 6, 0), Vector3f(-8, 0.5f, 0), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.gen.m_bUseBuildBox = c.bUseBox;
        s.gen.m_BuildBox = gsk::Box3f{{-7, -1, -7}, {7, 10, 7}};
        EXPECT_EQ(s.gen.TestSegment(c.from, c.to, 3, -1), c.bBlocked);
    }
}

TEST(SupportForestGeneratorTest, ToleranceStackKeepsAtMostTenSavedValues)
{
    SupportForestGenerator gen;
    gen.m_fTolerance = 0.5f;
    gen.PushTolerance(0);
    gen.PushTolerance(2);
    EXPECT_EQ(gen.m_fTolerance, 2.0f);
    gen.PopTolerance();
    gen.PopTolerance();
    EXPECT_EQ(gen.m_fTolerance, 0.5f);
    // Popping an empty stack reports and leaves the tolerance alone.
    {
        AssertCapture capture;
        gen.PopTolerance();
        EXPECT_TRUE(capture.contains("!m_vToleranceStack.empty()"));
        EXPECT_EQ(gen.m_fTolerance, 0.5f);
    }
    // An eleventh push reports, and still pushes.
    for (int i = 1; i <= 10; ++i)
        gen.PushTolerance(float(i));
    AssertCapture capture;
    gen.PushTolerance(11);
    EXPECT_TRUE(capture.contains("m_vToleranceStack.size() < 10"));
    EXPECT_EQ(gen.m_fTolerance, 11.0f);
    gen.PopTolerance();
    EXPECT_EQ(gen.m_fTolerance, 10.0f);
}

TEST(SupportForestGeneratorTest, AbortedStrategiesNeverLeaveReferencesToDeletedNodes)
{
    // A tip under the ceiling of a closed cavity cannot reach anything:
    // every strategy must leave a consistent graph; ignoring collisions
    // still grounds the tip, deleting upstream removes it.
    for (std::int32_t nStrategy : {0, 1, 2}) {
        SCOPED_TRACE(nStrategy);
        TForest s(0);
        auto* pMesh = new gsk::VFTriangleMesh();
        AddBox(*pMesh, Vector3f(-4, 0, -4), Vector3f(4, 8, 4));
        AddBox(*pMesh, Vector3f(-3, 1, -3), Vector3f(3, 7, 3), true);
        s.pSurface = boost::make_shared<gsk::GSurface>(pMesh, nullptr, true);
        s.gen.m_pSurface = s.pSurface;
        s.gen.m_nAbortedStrategy = nStrategy;
        s.gen.m_bObjectTerminators = false;
        s.vSamplePoints = {Vector3f(0, 7, 0)};
        s.Run();
        SupportPostGraph& g = s.Graph();
        ExpectConsistent(g);
        EXPECT_TRUE(s.gen.m_ActiveNodes.empty());
        std::vector<Handle> vTips;
        for (Handle h = g.lNodes.begin(); h != g.lNodes.end(); ++h)
            if (h->bIsTip)
                vTips.push_back(h);
        if (nStrategy == 2) {
            EXPECT_TRUE(vTips.empty());
        }
        if (nStrategy == 0) {
            ASSERT_EQ(vTips.size(), 1u);
            const Handle end = ChainEnd(g, vTips[0]);
            ASSERT_NE(end, g.invalid_node());
            EXPECT_TRUE(end->bIsGroundTerminator || end->bIsObjectTerminator);
        }
    }
}

TEST(SupportForestGeneratorTest, EditsAddSupportsAndTagTheirEdges)
{
    TForest s;
    s.Run();
    SupportPostGraph& g = s.Graph();
    const std::size_t nBefore = s.sink.vTriangleCounts.size();
    auto change = boost::make_shared<gsk::SurfaceChange>();

    // A post from a new tip under the arm straight to the plate.
    ASSERT_TRUE(s.gen.AddPostToGround(Vector3f(-4.2f, 4, 1.5f), true, Vector3f(-4.2f, 0, 1.5f), true, change));
    EXPECT_EQ(s.sink.vTriangleCounts.size(), nBefore + 1);
    const std::int32_t nID = std::int32_t(nBefore) + 100;
    int nTagged = 0;
    for (const auto& e : g.vEdges)
        nTagged += e.nMeshID == nID;
    EXPECT_GE(nTagged, 3);
    // Through the model it is refused before anything changes.
    const std::size_t nNodes = g.lNodes.size();
    EXPECT_FALSE(s.gen.AddPostToGround(Vector3f(-4.2f, 6, 1.5f), true, Vector3f(-4.2f, 0, 1.5f), true, change));
    EXPECT_EQ(g.lNodes.size(), nNodes);
    // A tip too low for its own post is refused.
    EXPECT_FALSE(s.gen.AddSupportTip(Vector3f(-8, 0.3f, 0), change));
    EXPECT_EQ(g.lNodes.size(), nNodes);
    // Removal takes the nearest node and every link to it.
    EXPECT_TRUE(s.gen.RemoveSupportAt(Vector3f(-4.2f, 2, 1.5f), change));
    EXPECT_EQ(g.lNodes.size(), nNodes - 1);
    ExpectConsistent(g);
    EXPECT_FALSE(s.gen.RemoveSupportAt(Vector3f(40, 40, 40), change));
    // Snapping finds a node within three post radii only.
    Vector3f vSnapped;
    EXPECT_TRUE(s.gen.SnapToNode(g.lNodes.front().vPosition + Vector3f(0.5f, 0, 0), vSnapped));
    EXPECT_EQ(vSnapped, g.lNodes.front().vPosition);
    EXPECT_FALSE(s.gen.SnapToNode(Vector3f(40, 40, 40), vSnapped));
}

// Everything about a graph that an edit could change, by node ID.
std::string Describe(SupportPostGraph& g)
{
    std::ostringstream os;
    os << g.nNextID << " " << g.bIsEmpty << " " << g.AttachSet.size() << "\n";
    for (const auto& n : g.lNodes) {
        os << n.nID << " w" << n.nWeight << " next " << (n.hNext == g.invalid_node() ? -1 : n.hNext->nID) << " p";
        for (const Handle& h : n.vParents)
            os << " " << h->nID;
        os << " x";
        for (const Handle& h : n.vExtraNext)
            os << " " << h->nID;
        os << "\n";
    }
    for (const auto& e : g.vEdges)
        os << e.hFrom->nID << ">" << e.hTo->nID << " " << e.nType << " " << e.nMeshID << "\n";
    return os.str();
}

TEST(SupportForestGeneratorTest, EditsWhoseTubeTheSinkRejectsLeaveTheGraphAsItWas)
{
    TForest s;
    s.Run();
    SupportPostGraph& g = s.Graph();
    const std::string before = Describe(g);
    s.sink.bReject = true;
    auto change = boost::make_shared<gsk::SurfaceChange>();
    struct Case {
        const char* name;
        std::function<bool()> edit;
    };
    const Case cases[] = {
        {"post to the ground", [&] {
             return s.gen.AddPostToGround(Vector3f(-4.2f, 4, 1.5f), true, Vector3f(-4.2f, 0, 1.5f), true, change);
         }},
        {"new tip", [&] { return s.gen.AddSupportTip(Vector3f(-4.2f, 4, 1.5f), change); }},
        {"post between", [&] {
             return s.gen.AddPostBetween(Vector3f(-4.2f, 4, 1.5f), true, Vector3f(-4.2f, 0.2f, 1.5f), false, false,
                                         change);
         }},
        {"brace", [&] {
             const Vector3f p = g.lNodes.back().vPosition;
             return s.gen.AddBraceAtNode(p, p + Vector3f(0.5f, 0, 0.5f), true, false, change);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.edit());
        EXPECT_EQ(Describe(g), before);
        ExpectConsistent(g);
    }
    EXPECT_TRUE(s.sink.vTriangleCounts.size() > 0);
}

TEST(SupportForestGeneratorTest, PathTubeDropsCollinearSectionsOfEqualRadius)
{
    SupportForestGenerator gen;
    gen.m_fBaseHeight = 0.2f;
    gen.m_fBaseRadius = 1;
    gen.m_nTubeSegments = 8;
    gen.m_pGraph = boost::make_shared<SupportPostGraph>();
    SupportPostGraph& g = *gen.m_pGraph;
    struct Case {
        int nNodes;
        unsigned nRings;
    };
    for (const Case c : {Case{3, 3}, Case{4, 3}, Case{5, 3}}) {
        SCOPED_TRACE(c.nNodes);
        std::vector<Handle> vPath;
        for (int i = 0; i < c.nNodes; ++i)
            vPath.push_back(g.AppendNode(Vector3f(0, 0, 10.0f - float(i)), 0.5f));
        gsk::VFTriangleMesh mesh;
        ASSERT_TRUE(gen.BuildPathTube(vPath, mesh));
        // Rings of 8 vertices plus two cap centres.
        EXPECT_EQ(mesh.GetVertexCount(), c.nRings * 8 + 2);
    }
}

} // namespace
