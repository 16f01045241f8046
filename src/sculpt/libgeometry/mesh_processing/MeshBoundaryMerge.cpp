// Boundary loop merging: pairs of loops move towards each other (or onto a
// join curve) step by step, and after each step a band around the loops is
// remeshed while trackers follow which vertices still belong to each loop.

#include "sculpt/libgeometry/mesh_processing/MeshBoundaryMerge.h"

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/SegmentSet.h"
#include "sculpt/libgeometry/mesh_processing/UVLayerMeshUtils.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <boost/signals2/connection.hpp>

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshBoundaryMerge";
constexpr unsigned kInvalid = IMesh::InvalidID;

Vector3f PositionOf(const VFTriangleMesh& mesh, unsigned v)
{
    Vector3f p;
    mesh.GetVertex(v, p);
    return p;
}

void InitLoopRecord(MergeLoop& loop)
{
    float fSum = 0;
    const std::size_t n = loop.vInitialLoop.size();
    for (std::size_t i = 0; i < n; ++i)
        fSum += (PositionOf(*loop.pMesh, loop.vInitialLoop[(i + 1) % n]) - PositionOf(*loop.pMesh, loop.vInitialLoop[i]))
                    .Length();
    loop.fMeanEdgeLength = fSum / float(n);
    loop.vCurrentLoop = loop.vInitialLoop;
    loop.vNewPositions.resize(n);
}

} // namespace

// ---- join job ----

MeshBoundaryMerge_JoinStepJob::MeshBoundaryMerge_JoinStepJob(MergeLoop* pMoving, MergeLoop* pOther, float fT,
                                                             bool bPreserveGroupBorders,
                                                             const boost::shared_ptr<SegmentSet>& pJoinCurve)
    : m_pMoving(pMoving), m_pOther(pOther), m_fT(fT), m_bPreserveGroupBorders(bPreserveGroupBorders),
      m_pJoinCurve(pJoinCurve)
{
}

std::uint32_t MeshBoundaryMerge_JoinStepJob::GetNumBlocks()
{
    return std::uint32_t(m_pMoving->vCurrentLoop.size());
}

IBlockDataPtr MeshBoundaryMerge_JoinStepJob::CreateBlockData()
{
    return std::make_shared<NullBlockData>();
}

void MeshBoundaryMerge_JoinStepJob::ProcessBlock(IBlockData*, std::uint32_t i)
{
    const VFTriangleMesh& mesh = *m_pMoving->pMesh;
    const unsigned v = m_pMoving->vCurrentLoop[i];
    Vector3f p = PositionOf(mesh, v);
    if (m_pJoinCurve) {
        Vector3f q = p; // a curve without segments leaves the vertex where it is
        m_pJoinCurve->FindNearestPoint(p, q);
        p = (p + q) * 0.5f;
    }
    Vector3f n = p;
    int nIndex = 0;
    FindNearestLoopVertex(p, *m_pOther->pMesh, m_pOther->vCurrentLoop, n, nIndex);
    Vector3f d = n - p;
    float L = d.Length();
    if (L > 1e-6f)
        d = d / L;
    else {
        d = Vector3f(0, 0, 0);
        L = 0;
    }
    Vector3f t = p + d * (L * 0.5f * m_fT);

    bool bSnapped = false;
    if (m_bPreserveGroupBorders && mesh.IsGroupBoundaryVertex(v)) {
        std::vector<unsigned> vEdges;
        mesh.GetVtxEdges(v, vEdges);
        Vector3f best = t;
        float fBest = FLT_MAX;
        for (unsigned e : vEdges) {
            if (!mesh.IsGroupBoundaryEdge(e))
                continue;
            unsigned groups[2];
            mesh.GetEdgeGroups(e, groups);
            Vector3f candidate = t;
            if (m_pMoving->pBorderCurves &&
                m_pMoving->pBorderCurves->FindNearestPoint(t, groups[0], groups[1], candidate)) {
                const float f = (candidate - t).SquaredLength();
                if (f < fBest) {
                    fBest = f;
                    best = candidate;
                }
            }
            bSnapped = true;
        }
        t = best;
    }
    if (!bSnapped && m_pMoving->pProjectSurf) {
        Vector3f q;
        unsigned tID = kInvalid;
        if (m_pMoving->pProjectSurf->FindNearestTriangle(t, q, tID))
            t = q;
    }
    m_pMoving->vNewPositions[i] = t;
}

int FindNearestLoopVertex(const Vector3f& vPoint, const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop,
                          Vector3f& vPosition, int& nIndex)
{
    float fNearestSqr = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < vLoop.size(); ++i) {
        const Vector3f p = PositionOf(mesh, vLoop[i]);
        const float d = (p - vPoint).SquaredLength();
        if (d < fNearestSqr) {
            fNearestSqr = d;
            nIndex = int(i);
            vPosition = p;
        }
    }
    lgASSERT(fNearestSqr != std::numeric_limits<float>::max());
    return nIndex;
}

// ---- tracker ----

void BoundaryLoopTracker::Initialize(VFTriangleMesh* pMesh, const std::vector<unsigned>& vLoop)
{
    m_pMesh = pMesh;
    for (unsigned v : vLoop)
        if (pMesh->IsVertex(v) && pMesh->IsBoundaryVertex(v))
            m_Vertices.insert(v);
}

void BoundaryLoopTracker::Connect(MeshRefinement& refinement)
{
    m_Connections.push_back(refinement.m_sigEdgeSplit.connect(
        [this](unsigned a, unsigned b, unsigned c) { OnEdgeSplit(a, b, c); }));
    m_Connections.push_back(
        refinement.m_sigEdgeCollapse.connect([this](unsigned k, unsigned r) { OnEdgeCollapse(k, r); }));
    m_Connections.push_back(refinement.m_sigEdgeFlip.connect(
        [this](unsigned a, unsigned b, unsigned c, unsigned d) { OnEdgeFlip(a, b, c, d); }));
    m_Connections.push_back(
        refinement.m_sigTipCollapse.connect([this](unsigned v, unsigned t) { OnTipCollapse(v, t); }));
    m_Connections.push_back(refinement.m_sigBoundaryTriangleRemoved.connect(
        [this](unsigned a, unsigned b, unsigned c, unsigned t) { OnBoundaryTriangleRemoved(a, b, c, t); }));
}

void BoundaryLoopTracker::Disconnect()
{
    for (auto& connection : m_Connections)
        connection.disconnect();
    m_Connections.clear();
}

void BoundaryLoopTracker::OnEdgeSplit(unsigned a, unsigned b, unsigned c)
{
    if (m_Vertices.count(a) && m_Vertices.count(b) && m_pMesh->IsBoundaryEdge(a, c))
        m_Vertices.insert(c);
}

void BoundaryLoopTracker::OnEdgeCollapse(unsigned vKept, unsigned vRemoved)
{
    if (m_Vertices.count(vKept) && m_Vertices.count(vRemoved))
        m_Vertices.erase(vRemoved);
}

void BoundaryLoopTracker::OnEdgeFlip(unsigned, unsigned, unsigned c, unsigned d)
{
    if (m_pMesh->IsBoundaryEdge(c, d))
        DebugPrintf("Something weird happened...flip created boundary edge??\n");
}

void BoundaryLoopTracker::OnTipCollapse(unsigned, unsigned) {}

void BoundaryLoopTracker::OnBoundaryTriangleRemoved(unsigned v0, unsigned v1, unsigned v2, unsigned)
{
    for (unsigned v : {v0, v1, v2})
        if (m_Vertices.count(v) && !m_pMesh->IsVertex(v))
            m_Vertices.erase(v);
}

// ---- merger ----

void MeshBoundaryMerge::SetChangeTracker(VFTriangleMesh* pMesh, MeshChangeTracker* pTracker)
{
    m_ChangeTrackers[pMesh] = pTracker;
}

void MeshBoundaryMerge::SetEdgeLengthParameters(int nMode, float fLength, float fMinLengthFactor, float fSmoothSpeed)
{
    m_nEdgeLengthMode = nMode;
    if (nMode == 0)
        m_fTargetEdgeLength = fLength;
    else
        m_fEdgeLengthScale = fLength;
    m_fMinLengthFactor = fMinLengthFactor;
    m_fSmoothSpeed = fSmoothSpeed;
}

MergeMeshRecord& MeshBoundaryMerge::GetMeshRecord(VFTriangleMesh* pMesh, const std::vector<UVLayerMesh*>& vUVLayers)
{
    auto it = m_MeshRecords.find(pMesh);
    if (it != m_MeshRecords.end())
        return it->second;
    MergeMeshRecord& record = m_MeshRecords[pMesh];
    record.pMesh = pMesh;
    record.vUVLayers = vUVLayers;
    const auto itTracker = m_ChangeTrackers.find(pMesh);
    record.pChangeTracker = itTracker == m_ChangeTrackers.end() ? nullptr : itTracker->second;
    return record;
}

void MeshBoundaryMerge::AddLoopPair(VFTriangleMesh* pMesh1, const std::vector<UVLayerMesh*>& vUVLayers1,
                                    const std::vector<unsigned>& vLoop1, bool bFlag1, VFTriangleMesh* pMesh2,
                                    const std::vector<UVLayerMesh*>& vUVLayers2, const std::vector<unsigned>& vLoop2,
                                    bool bFlag2, IMeshOctree* pProjectSurf1, IMeshOctree* pProjectSurf2,
                                    const std::vector<UVLayerMesh*>* pSurfaceUVLayers1,
                                    const std::vector<UVLayerMesh*>* pSurfaceUVLayers2,
                                    const boost::shared_ptr<BorderEdgeCurveSet>& pBorderCurves1,
                                    const boost::shared_ptr<BorderEdgeCurveSet>& pBorderCurves2,
                                    const boost::shared_ptr<SegmentSet>& pJoinCurve)
{
    lgASSERT(vLoop1.size() > 0 && vLoop2.size() > 0);
    // An empty loop has no edge length and nothing to join: such a pair is
    // refused instead of poisoning the step with a mean length of NaN.
    if (vLoop1.empty() || vLoop2.empty())
        return;
    m_vPairs.emplace_back();
    MergeLoopPair& pair = m_vPairs.back();
    auto fill = [](MergeLoop& loop, VFTriangleMesh* pMesh, const std::vector<UVLayerMesh*>& vLayers,
                   const std::vector<unsigned>& vLoop, bool bFlag, IMeshOctree* pSurf,
                   const std::vector<UVLayerMesh*>* pSurfLayers, const boost::shared_ptr<BorderEdgeCurveSet>& pCurves) {
        loop.pMesh = pMesh;
        loop.vUVLayers = vLayers;
        loop.vInitialLoop = vLoop;
        loop.bFlag = bFlag;
        loop.pProjectSurf = pSurf;
        if (pSurfLayers)
            loop.vSurfaceUVLayers = *pSurfLayers;
        loop.pBorderCurves = pCurves;
        InitLoopRecord(loop);
    };
    fill(pair.Loop1, pMesh1, vUVLayers1, vLoop1, bFlag1, pProjectSurf1, pSurfaceUVLayers1, pBorderCurves1);
    fill(pair.Loop2, pMesh2, vUVLayers2, vLoop2, bFlag2, pProjectSurf2, pSurfaceUVLayers2, pBorderCurves2);
    pair.pJoinCurve = pJoinCurve;

    MergeMeshRecord& mi1 = GetMeshRecord(pMesh1, vUVLayers1);
    lgASSERT(mi1.pProjectSurf == nullptr || mi1.pProjectSurf == pProjectSurf1);
    mi1.pProjectSurf = pProjectSurf1;
    MergeMeshRecord& mi2 = GetMeshRecord(pMesh2, vUVLayers2);
    lgASSERT(mi2.pProjectSurf == nullptr || mi2.pProjectSurf == pProjectSurf2);
    mi2.pProjectSurf = pProjectSurf2;
    m_bInitialized = false;
}

void MeshBoundaryMerge::InitializeStepData()
{
    for (auto& entry : m_MeshRecords) {
        entry.second.vLastRefined.clear();
        entry.second.AllRefined.clear();
        entry.second.fEdgeLengthSum = 0;
        entry.second.nEdgeLengthCount = 0;
    }
    for (const MergeLoopPair& pair : m_vPairs) {
        const float fMean = (pair.Loop1.fMeanEdgeLength + pair.Loop2.fMeanEdgeLength) * 0.5f;
        for (VFTriangleMesh* pMesh : {pair.Loop1.pMesh, pair.Loop2.pMesh}) {
            MergeMeshRecord& record = m_MeshRecords[pMesh];
            record.fEdgeLengthSum += fMean;
            record.nEdgeLengthCount += 1;
        }
    }
}

double MeshBoundaryMerge::JoinLoop(MergeLoop& moving, MergeLoop& other, float fT,
                                   const boost::shared_ptr<SegmentSet>& pJoinCurve)
{
    moving.vNewPositions.resize(moving.vCurrentLoop.size());
    MeshBoundaryMerge_JoinStepJob job(&moving, &other, fT, m_bPreserveGroupBorders, pJoinCurve);
    ParallelManager::ExecuteJobs(&job);
    double fMax = 0;
    for (std::size_t i = 0; i < moving.vCurrentLoop.size(); ++i)
        fMax = std::max(fMax, double((PositionOf(*moving.pMesh, moving.vCurrentLoop[i]) - moving.vNewPositions[i]).Length()));
    return fMax;
}

void MeshBoundaryMerge::ApplyLoopPositions(MergeLoop& loop)
{
    const auto it = m_ChangeTrackers.find(loop.pMesh);
    if (it != m_ChangeTrackers.end() && it->second)
        it->second->SaveVertices(loop.vCurrentLoop);
    for (std::size_t i = 0; i < loop.vCurrentLoop.size(); ++i)
        loop.pMesh->SetVertex(loop.vCurrentLoop[i], loop.vNewPositions[i]);
    UpdateLoopUVs(loop);
}

void MeshBoundaryMerge::UpdateLoopUVs(MergeLoop& loop)
{
    // The new coordinates come from the projection surface's layers: with
    // no surface there is nothing to read them from, so the layer stays.
    if (loop.vCurrentLoop.empty() || loop.vUVLayers.empty() || loop.pProjectSurf == nullptr)
        return;
    const auto* pSurfaceMesh = dynamic_cast<const VFTriangleMesh*>(loop.pProjectSurf->GetMesh());
    if (pSurfaceMesh == nullptr)
        return;
    std::map<unsigned, std::size_t> index;
    for (std::size_t i = 0; i < loop.vCurrentLoop.size(); ++i)
        index[loop.vCurrentLoop[i]] = i;
    std::set<unsigned> triangles;
    std::vector<unsigned> vTris;
    for (unsigned v : loop.vCurrentLoop) {
        vTris.clear();
        loop.pMesh->GetVtxTriangles(v, vTris);
        triangles.insert(vTris.begin(), vTris.end());
    }
    for (std::size_t k = 0; k < loop.vUVLayers.size() && k < loop.vSurfaceUVLayers.size(); ++k) {
        UVLayerMesh* pLayer = loop.vUVLayers[k];
        const UVLayerMesh* pSource = loop.vSurfaceUVLayers[k];
        if (pLayer == nullptr || pSource == nullptr)
            continue;
        std::map<unsigned, Vector2f> updates;
        for (unsigned t : triangles) {
            if (!pLayer->IsTriangle(t))
                continue;
            const unsigned* tv = loop.pMesh->GetTriangle(t);
            const unsigned* uv = pLayer->GetTriangle(t);
            for (int c = 0; c < 3; ++c) {
                const auto it = index.find(tv[c]);
                if (it == index.end())
                    continue;
                Vector2f vUV(0, 0);
                if (!UVLayerMeshUtils::ClosestPointUVCoordinates(*pSource, *pSurfaceMesh, *loop.pProjectSurf,
                                                                 loop.vNewPositions[it->second], vUV))
                    vUV = Vector2f(0, 0);
                updates[uv[c]] = vUV;
            }
        }
        for (const auto& u : updates)
            pLayer->SetVertex(u.first, Vector3f(u.second[0], u.second[1], 0));
    }
}

void MeshBoundaryMerge::UpdateSeamData()
{
    for (auto& entry : m_MeshRecords) {
        MergeMeshRecord& record = entry.second;
        record.vLoops.clear();
        record.vLoopRecords.clear();
        record.LoopVertices.clear();
        record.vSeamROI.clear();
    }
    for (MergeLoopPair& pair : m_vPairs)
        for (MergeLoop* pLoop : {&pair.Loop1, &pair.Loop2}) {
            MergeMeshRecord& record = m_MeshRecords[pLoop->pMesh];
            record.vLoops.push_back(pLoop->vCurrentLoop);
            record.vLoopRecords.push_back(pLoop);
            record.LoopVertices.insert(pLoop->vCurrentLoop.begin(), pLoop->vCurrentLoop.end());
        }
    for (auto& entry : m_MeshRecords) {
        MergeMeshRecord& record = entry.second;
        std::set<unsigned> roi;
        std::set<unsigned> valid;
        for (unsigned v : record.LoopVertices)
            if (record.pMesh->IsVertex(v))
                valid.insert(v);
        MeshIndexUtil::VerticesToTriangles(*record.pMesh, valid, roi);
        record.vSeamROI.assign(roi.begin(), roi.end());
        for (int ring = 0; ring < m_nROIRings; ++ring)
            MeshIndexUtil::GrowByOneRing(*record.pMesh, record.vSeamROI, &m_vScratchTriangles);
    }
}

void MeshBoundaryMerge::DoStep(float fT)
{
    lgASSERT(fT > 0 && std::isfinite(fT));
    if (!m_bInitialized) {
        InitializeStepData();
        m_bInitialized = true;
    }
    double fError = 0;
    for (MergeLoopPair& pair : m_vPairs) {
        // Both joins read the positions from before this pair is applied.
        const double d1 = JoinLoop(pair.Loop1, pair.Loop2, fT, pair.pJoinCurve);
        const double d2 = JoinLoop(pair.Loop2, pair.Loop1, fT, pair.pJoinCurve);
        fError = std::max(fError, std::max(d1, d2));
        ApplyLoopPositions(pair.Loop1);
        ApplyLoopPositions(pair.Loop2);
    }
    m_fStepError = fError;
    UpdateSeamData();
    DoRefineStep();
}

void MeshBoundaryMerge::DoRefineStep()
{
    for (auto& entry : m_MeshRecords) {
        MergeMeshRecord& record = entry.second;
        if (record.vLoops.empty())
            continue;
        const float L = m_nEdgeLengthMode != 0
                            ? record.fEdgeLengthSum / float(record.nEdgeLengthCount) * m_fEdgeLengthScale
                            : m_fTargetEdgeLength;
        MeshRefinement refinement;
        refinement.SetMesh(record.pMesh, nullptr);
        for (UVLayerMesh* pLayer : record.vUVLayers)
            refinement.AddUVLayer(pLayer);
        if (record.pChangeTracker)
            refinement.SetChangeTracker(record.pChangeTracker);
        refinement.SetBoundaryRefineMode(0);
        refinement.SetPreserveUVSeams(false);
        refinement.SetPreserveROIBoundary(true);
        refinement.SetROI(record.vSeamROI, false);
        refinement.SetEdgeLengthRange(L * m_fMinLengthFactor, L);
        refinement.SetSmoothSpeed(m_fSmoothSpeed);
        if (m_bGroupAwareRefinement) {
            refinement.SetGroupAware(true);
            refinement.SetCurvedSplitsAtBorders(false);
        }
        refinement.SetFixGroupBoundaryVertices(m_bPreserveGroupBorders);
        refinement.SetRemoveBoundarySlivers(false);
        if (m_bPreserveCreases) {
            refinement.SetPreserveCreases(true);
            refinement.SetCreaseThreshold(0.9659258f);
        }

        // Sized once: the handlers are bound to the trackers' addresses.
        std::vector<BoundaryLoopTracker> trackers(record.vLoops.size());
        for (std::size_t i = 0; i < trackers.size(); ++i) {
            trackers[i].Initialize(record.pMesh, record.vLoops[i]);
            trackers[i].Connect(refinement);
        }
        refinement.SetEmitChangeSignals(true);
        refinement.RefineStep();
        record.vLastRefined = refinement.GetROITriangles();
        record.AllRefined.insert(record.vLastRefined.begin(), record.vLastRefined.end());
        for (BoundaryLoopTracker& tracker : trackers)
            tracker.Disconnect();

        if (record.pProjectSurf)
            ProjectRefinedVertices(record);

        std::vector<std::vector<unsigned>> found;
        MeshUtils::FindBoundaryLoops(*record.pMesh, found);
        std::set<std::size_t> used;
        for (const auto& loop : found)
            for (unsigned v : loop) {
                std::size_t owner = trackers.size();
                for (std::size_t i = 0; i < trackers.size(); ++i)
                    if (trackers[i].m_Vertices.count(v)) {
                        owner = i;
                        break;
                    }
                if (owner == trackers.size())
                    continue;
                record.vLoopRecords[owner]->vCurrentLoop = loop;
                used.insert(owner);
                break;
            }
        if (used.size() != record.vLoops.size())
            DebugPrintf("[MeshBoundaryMerge::DoRefineStep] Used %d trackers but %d loops\n", int(used.size()),
                        int(record.vLoops.size()));
    }
}

void MeshBoundaryMerge::ProjectRefinedVertices(MergeMeshRecord& record)
{
    m_vScratchVertices.clear();
    MeshIndexUtil::TrianglesToVertices(*record.pMesh, record.vLastRefined, m_vScratchVertices);
    if (record.pChangeTracker)
        record.pChangeTracker->SaveVertices(m_vScratchVertices);
    m_vScratchPoints.resize(m_vScratchVertices.size());
    std::vector<char> vFound(m_vScratchVertices.size(), 0);
    record.pProjectSurf->EnsureBuilt();
    for (std::size_t i = 0; i < m_vScratchVertices.size(); ++i) {
        unsigned tID = kInvalid;
        vFound[i] = record.pProjectSurf->FindNearestTriangle(PositionOf(*record.pMesh, m_vScratchVertices[i]),
                                                             m_vScratchPoints[i], tID);
    }
    for (std::size_t i = 0; i < m_vScratchVertices.size(); ++i) {
        const unsigned v = m_vScratchVertices[i];
        // An empty surface yields no point: the vertex stays.
        if (!vFound[i] || (m_bPreserveGroupBorders && record.pMesh->IsGroupBoundaryVertex(v)))
            continue;
        record.pMesh->SetVertex(v, m_vScratchPoints[i]);
    }
}

void MeshBoundaryMerge::GetLoops(std::vector<std::vector<unsigned>>& vLoops1,
                                 std::vector<std::vector<unsigned>>& vLoops2) const
{
    for (const MergeLoopPair& pair : m_vPairs) {
        vLoops1.push_back(pair.Loop1.vCurrentLoop);
        vLoops2.push_back(pair.Loop2.vCurrentLoop);
    }
}

void MeshBoundaryMerge::GetRefinedTriangles(const VFTriangleMesh* pMesh, std::vector<unsigned>& vTriangles) const
{
    const auto it = m_MeshRecords.find(pMesh);
    if (it != m_MeshRecords.end())
        vTriangles.insert(vTriangles.end(), it->second.AllRefined.begin(), it->second.AllRefined.end());
}

} // namespace gsk
