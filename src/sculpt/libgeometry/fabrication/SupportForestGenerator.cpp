#include "sculpt/libgeometry/fabrication/SupportForestGenerator.h"

#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/fabrication/SupportForestGeometry.h"
#include "sculpt/libgeometry/fabrication/SupportGenPolicy.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <string>
#include <tuple>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/fabrication/SupportForestGenerator";

// Start and end fractions of the seven stages of a run.
constexpr double kStageFractions[8] = {0, 0.025, 0.1, 0.45, 0.55, 0.85, 0.9, 1.0};
constexpr int kPrunePasses = 5;

std::string WithArguments(const char* sText, int nArg1, int nArg2)
{
    std::string s = sText;
    for (auto [key, value] : {std::pair{"%1", nArg1}, {"%2", nArg2}})
        for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at))
            s.replace(at, 2, std::to_string(value));
    return s;
}

} // namespace

using support_forest::HeightIn;

SupportForestGenerator::SupportForestGenerator()
    : m_pPolicy(boost::make_shared<Generic3DPrintPolicy>(StandardFDMPolicy()))
{
}

// ---- progress -----------------------------------------------------------------

void SupportForestGenerator::BeginGenerateStage(int nIndex, const char* sText, int nKind, bool bSubStages)
{
    if (!m_pProgress)
        return;
    if (m_bSubStagesOpen)
        m_pProgress->EndStage();
    m_pProgress->BeginStage(nIndex, sText, kStageFractions[nIndex], kStageFractions[nIndex + 1], nKind, bSubStages);
    m_bSubStagesOpen = bSubStages;
}

void SupportForestGenerator::ReportText(int nArg1, int nArg2, const char* sText)
{
    if (m_pProgress)
        m_pProgress->SetStatusText(WithArguments(sText, nArg1, nArg2));
}

void SupportForestGenerator::ReportProgressText(int nCurrent, int nTotal, const char* sText)
{
    if (m_pProgress)
        m_pProgress->SetProgress(nCurrent, nTotal, sText);
}

void SupportForestGenerator::ReportProgress(int nCurrent, int nTotal)
{
    if (m_pProgress)
        m_pProgress->SetProgress(nCurrent, nTotal);
}

void SupportForestGenerator::RunPruneStage(int nIndex)
{
    BeginGenerateStage(nIndex, "Pruning...", 9, true);
    for (int i = 0; i < kPrunePasses; ++i) {
        if (m_pProgress) {
            if (i == 0)
                m_pProgress->SetNumSubStages(kPrunePasses);
            const double fStart = double(i) / kPrunePasses;
            m_pProgress->BeginStage(i, "pruning", fStart, fStart + 1.0 / kPrunePasses, 9, false);
        }
        if (!PrunePass())
            break;
    }
}

// ---- set-up -------------------------------------------------------------------

void SupportForestGenerator::Initialize(const MeshPointSampler& sampler)
{
    m_vSamples.insert(m_vSamples.end(), sampler.m_vSamples.begin(), sampler.m_vSamples.end());
    SortSamples();
    if (m_pProgress)
        m_pProgress->SetNumSubStages(7);
    BeginGenerateStage(0, "Initialisation", 8, false);
    m_pGraph = boost::make_shared<SupportPostGraph>();
    m_ActiveNodes.clear();
    m_vAborted.clear();
    InitializeGraph();
}

void SupportForestGenerator::SortSamples()
{
    const Vector3f up = m_BuildFrame.Z();
    const Vector3f o = m_BuildFrame.Origin;
    std::sort(m_vSamples.begin(), m_vSamples.end(), [&](const auto& a, const auto& b) {
        const float ha = (a.vPosition - o).Dot(up), hb = (b.vPosition - o).Dot(up);
        return std::make_tuple(ha, a.vPosition[0], a.vPosition[1], a.vPosition[2]) <
               std::make_tuple(hb, b.vPosition[0], b.vPosition[1], b.vPosition[2]);
    });
}

void SupportForestGenerator::SortSamplesByVertex()
{
    const Vector3f up = m_BuildFrame.Z();
    const Vector3f o = m_BuildFrame.Origin;
    constexpr std::uint32_t kInvalid = 0xFFFFFFFFu;
    std::sort(m_vSamples.begin(), m_vSamples.end(), [&](const auto& a, const auto& b) {
        const bool va = a.vID != kInvalid, vb = b.vID != kInvalid;
        if (va != vb)
            return va;
        const float ha = (a.vPosition - o).Dot(up), hb = (b.vPosition - o).Dot(up);
        if (va)
            return std::make_tuple(ha, a.vID) < std::make_tuple(hb, b.vID);
        return std::make_tuple(ha, a.vPosition[0], a.vPosition[1], a.vPosition[2]) <
               std::make_tuple(hb, b.vPosition[0], b.vPosition[1], b.vPosition[2]);
    });
}

void SupportForestGenerator::PushTolerance(float t)
{
    lgASSERT(m_vToleranceStack.size() < 10);
    m_vToleranceStack.push_back(m_fTolerance);
    m_fTolerance = t;
}

void SupportForestGenerator::PopTolerance()
{
    lgASSERT(!m_vToleranceStack.empty());
    if (m_vToleranceStack.empty())
        return;
    m_fTolerance = m_vToleranceStack.back();
    m_vToleranceStack.pop_back();
}

bool SupportForestGenerator::SnapToNode(const Vector3f& p, Vector3f& vOut)
{
    if (!m_pGraph || m_pGraph->lNodes.empty())
        return false;
    const NodeHandle h = m_pGraph->FindNearestNode(p, false);
    if ((h->vPosition - p).Length() > 3 * m_fPostRadius)
        return false;
    vOut = h->vPosition;
    return true;
}

// ---- the pipeline -------------------------------------------------------------

void SupportForestGenerator::Generate(const boost::shared_ptr<SurfaceChange>& change)
{
    if (!m_pGraph)
        return;
    BeginGenerateStage(1, "Initial Supports", 8, false);
    GrowSupports();
    if (m_nOptimizeRounds > 0) {
        RunPruneStage(2);
        BeginGenerateStage(3, "Optimize support graph", 10, false);
        OptimizateSupportGraph2();
        RunPruneStage(4);
    }
    if (m_bGroundedOnly)
        RemoveUngroundedSupports();
    BeginGenerateStage(5, "Adding extra struts", 11, false);
    if (m_nStrutThreshold != INT_MAX)
        GenerateStruts();
    const float fBraceInterval = m_pPolicy ? m_pPolicy->GetBraceInterval() : 0.0f;
    if (fBraceInterval > 1 && fBraceInterval < 100)
        GenerateBraces();
    // Tips standing straight on terminators were linked without clearing the
    // empty flag.
    for (const SupportPostGraph::Edge& e : m_pGraph->vEdges) {
        if (!m_pGraph->bIsEmpty)
            break;
        if (e.hFrom->bIsTip && (e.hTo->bIsGroundTerminator || e.hTo->bIsObjectTerminator))
            m_pGraph->bIsEmpty = false;
    }
    BeginGenerateStage(6, "Generating support preview mesh", 12, false);
    const bool bAny = GeneratePreview(change);
    if (m_pGraph->bIsEmpty && bAny) {
        DebugPrintf("[SupportForestGenerator::Generate] BUG BUG BUG - graph.bIsEmpty = true but we still generated "
                    "triangles...\n");
        m_pGraph->bIsEmpty = false;
    }
}

// ---- removal ------------------------------------------------------------------

bool SupportForestGenerator::RemoveSupportAt(const Vector3f& p, const boost::shared_ptr<SurfaceChange>& change)
{
    (void)change;
    if (!m_pGraph || m_pGraph->lNodes.empty())
        return false;
    const NodeHandle h = m_pGraph->FindNearestNode(p, false);
    if ((h->vPosition - p).Length() > 10 * m_fPostRadius)
        return false;
    std::vector<std::pair<NodeHandle, NodeHandle>> vTouching;
    for (const SupportPostGraph::Edge& e : m_pGraph->vEdges)
        if (e.hFrom == h || e.hTo == h)
            vTouching.emplace_back(e.hFrom, e.hTo);
    for (const auto& [from, to] : vTouching)
        m_pGraph->RemoveEdge(from, to, true);
    // Links made without an edge record (brace parents) must not survive
    // the node either.
    for (SupportPostGraph::Node& n : m_pGraph->lNodes) {
        if (n.hNext == h)
            n.hNext = m_pGraph->invalid_node();
        n.vParents.erase(std::remove(n.vParents.begin(), n.vParents.end(), h), n.vParents.end());
        n.vExtraNext.erase(std::remove(n.vExtraNext.begin(), n.vExtraNext.end(), h), n.vExtraNext.end());
    }
    m_ActiveNodes.erase(h);
    m_vAborted.erase(std::remove(m_vAborted.begin(), m_vAborted.end(), h), m_vAborted.end());
    m_pGraph->RemoveNode(h);
    return true;
}

} // namespace gsk
