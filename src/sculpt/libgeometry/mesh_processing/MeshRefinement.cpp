#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"

#include "sculpt/libgeometry/base/ISimpleBlockJob.h"
#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/EdgeCollapseInfo.h"
#include "sculpt/libgeometry/mesh/EdgeSplitInfo.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh/VertexFunction.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <mutex>

namespace gsk {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshRefinement";
}

namespace {
constexpr unsigned kInvalid = 0xFFFFFFFFu;
constexpr std::uint32_t kBoundaryBit = 2;

gsk::Vector3f NormalizedOrZero(gsk::Vector3f v)
{
    const float len = v.Length();
    return len > 1e-6f ? v / len : gsk::Vector3f(0, 0, 0);
}

// Triangles of the work list that have a collapsible edge, found in parallel;
// the result holds work-list indices in no particular order.
class RefineCollapseAnalysisJob : public gsk::ISimpleBlockJob
{
public:
    RefineCollapseAnalysisJob(const gsk::MeshRefinement& engine, const std::vector<unsigned>& vWork)
        : m_engine(engine), m_vWork(vWork)
    {
    }
    std::uint32_t GetNumBlocks() override { return std::uint32_t(m_vWork.size()); }
    gsk::IBlockDataPtr CreateBlockData() override { return nullptr; }
    void ProcessBlock(gsk::IBlockData*, std::uint32_t i) override
    {
        const unsigned tID = m_vWork[i];
        unsigned a = kInvalid, b = kInvalid;
        if (m_engine.m_pMesh->IsTriangle(tID) && m_engine.FindCollapseEdgeByMode(tID, a, b)) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_vResult.push_back(i);
        }
    }
    std::vector<unsigned> m_vResult;

private:
    const gsk::MeshRefinement& m_engine;
    const std::vector<unsigned>& m_vWork;
    std::mutex m_lock;
};

// Triangles of the work list that have an edge worth flipping.
class RefineFlipAnalysisJob : public gsk::ISimpleBlockJob
{
public:
    RefineFlipAnalysisJob(const gsk::MeshRefinement& engine, const std::vector<unsigned>& vWork)
        : m_engine(engine), m_vWork(vWork)
    {
    }
    std::uint32_t GetNumBlocks() override { return std::uint32_t(m_vWork.size()); }
    gsk::IBlockDataPtr CreateBlockData() override { return nullptr; }
    void ProcessBlock(gsk::IBlockData*, std::uint32_t i) override
    {
        const unsigned tID = m_vWork[i];
        unsigned eID, vOpp[2];
        if (m_engine.m_pMesh->IsTriangle(tID) && m_engine.FindFlipEdge(tID, eID, vOpp)) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_vResult.push_back(tID);
        }
    }
    std::vector<unsigned> m_vResult;

private:
    const gsk::MeshRefinement& m_engine;
    const std::vector<unsigned>& m_vWork;
    std::mutex m_lock;
};

struct SplitCandidate {
    unsigned a, b, t0, t1;
    float fL2;
};

// Longest first; ties by descending first and then second vertex.
bool SplitCandidateHigh(const SplitCandidate& x, const SplitCandidate& y)
{
    if (x.fL2 != y.fL2)
        return x.fL2 > y.fL2;
    if (x.a != y.a)
        return x.a > y.a;
    return x.b > y.b;
}

} // namespace

namespace gsk {

MeshRefinement::MeshRefinement() = default;
MeshRefinement::~MeshRefinement() = default;

// ---------------------------------------------------------------- set-up

void MeshRefinement::SetMesh(VFTriangleMesh* pMesh, DisplacedVertexStore* pDisplace)
{
    m_pMesh = pMesh;
    m_pDisplace = pDisplace;
    m_vUVLayers.clear();
    m_bHaveUVLayers = false;
    if (m_bDebugChecks && pMesh)
        m_copyMesh.Copy(*pMesh, false);
}

void MeshRefinement::AddUVLayer(UVLayerMesh* pLayer)
{
    m_vUVLayers.push_back(pLayer);
    m_bHaveUVLayers = true;
}

void MeshRefinement::AddUVLayers(const std::vector<UVLayerMesh*>& vLayers)
{
    m_vUVLayers.insert(m_vUVLayers.end(), vLayers.begin(), vLayers.end());
    m_bHaveUVLayers = !m_vUVLayers.empty();
}

void MeshRefinement::SetChangeTracker(MeshChangeTracker* pTracker) { m_pChangeTracker = pTracker; }

void MeshRefinement::SetROI(const std::vector<unsigned>& vTriangles, bool bRecord)
{
    m_vInitialROITriangles = vTriangles;
    std::vector<unsigned> vVerts;
    vVerts.reserve(vTriangles.size() * 3);
    for (unsigned t : vTriangles) {
        if (!m_pMesh->IsTriangle(t))
            continue;
        const unsigned* tri = m_pMesh->GetTriangle(t);
        vVerts.insert(vVerts.end(), tri, tri + 3);
    }
    std::sort(vVerts.begin(), vVerts.end());
    vVerts.erase(std::unique(vVerts.begin(), vVerts.end()), vVerts.end());
    m_vSortedROIVertices = vVerts;
    m_ROIVertices = std::set<unsigned>(vVerts.begin(), vVerts.end());
    m_ROITriangles = std::set<unsigned>(vTriangles.begin(), vTriangles.end());
    m_bROIListValid = false;
    if (bRecord && m_pChangeTracker)
        m_pChangeTracker->SaveTriangles(std::vector<std::uint32_t>(vTriangles.begin(), vTriangles.end()));

    m_ROIBorderVertices.clear();
    std::vector<unsigned> vEdges, vEdgeTris;
    for (unsigned v : vVerts) {
        vEdges.clear();
        m_pMesh->GetVtxEdges(v, vEdges);
        for (unsigned e : vEdges) {
            unsigned ev[2];
            m_pMesh->GetEdge(e, ev);
            const unsigned w = ev[0] == v ? ev[1] : ev[0];
            if (w < v || !m_ROIVertices.count(w))
                continue;
            vEdgeTris.clear();
            m_pMesh->GetEdgeTriangles(e, vEdgeTris);
            int nInROI = 0;
            for (unsigned t : vEdgeTris)
                nInROI += m_ROITriangles.count(t) ? 1 : 0;
            const bool bOpen = vEdgeTris.size() == 1;
            const bool bBorder = m_eBoundaryRefineMode == FreeBoundary ? (nInROI == 1 && !bOpen)
                                                                       : (nInROI == 1 || bOpen);
            if (bBorder) {
                m_ROIBorderVertices.insert(v);
                m_ROIBorderVertices.insert(w);
            }
        }
    }
}

void MeshRefinement::AddConstrainedEdge(unsigned a, unsigned b)
{
    if (m_ConstrainedVertices.Size() == 0)
        m_ConstrainedVertices.Resize(m_pMesh->GetVertexCount());
    const unsigned need = std::max(a, b) + 1;
    if (need > m_ConstrainedVertices.Size())
        m_ConstrainedVertices.Resize(need);
    m_ConstrainedVertices.Set(a);
    m_ConstrainedVertices.Set(b);
    m_ConstrainedEdges.insert({std::min(a, b), std::max(a, b)});
    m_bHaveConstrainedEdges = true;
}

void MeshRefinement::RemoveCreaseEdge(unsigned a, unsigned b)
{
    m_CreaseEdges.erase({a, b});
    m_CreaseEdges.erase({b, a});
}

void MeshRefinement::ZeroROIBorderAlpha()
{
    lgASSERT(m_eBoundaryRefineMode != RefinedFixedBoundary);
    for (unsigned v : m_ROIBorderVertices) {
        Color4f c = m_pMesh->GetVertexColor(v);
        c.a = 0;
        m_pMesh->SetVertexColor(v, c);
    }
    m_bLengthScaleFromAlpha = true;
}

void MeshRefinement::ResetVertexAlpha()
{
    for (unsigned v = 0; v < m_pMesh->GetMaxVertexID(); ++v) {
        if (!m_pMesh->IsVertex(v))
            continue;
        Color4f c = m_pMesh->GetVertexColor(v);
        c.a = 1;
        m_pMesh->SetVertexColor(v, c);
    }
}

void MeshRefinement::SetVertex(unsigned vID, const SplitPoint& point)
{
    m_pMesh->SetVertex(vID, point.vPosition, &point.vNormal);
}

// ------------------------------------------------------------ parameters

void MeshRefinement::SetEdgeLengthRange(float fMin, float fMax)
{
    m_fMinEdgeLength = fMin;
    m_fMaxEdgeLength = fMax;
}
void MeshRefinement::SetBoundaryRefineMode(int eMode) { m_eBoundaryRefineMode = eMode; }
void MeshRefinement::SetFixedBoundary(bool bFixed) { m_eBoundaryRefineMode = bFixed ? FixedBoundary : FreeBoundary; }
void MeshRefinement::SetPreserveROIBoundary(bool b) { m_bPreserveROIBoundary = b; }
void MeshRefinement::SetCollapseTowardROIBoundary(bool b) { m_bCollapseTowardROIBoundary = b; }
void MeshRefinement::SetGroupAware(bool b) { m_bGroupAware = b; }
void MeshRefinement::SetFixGroupBoundaryVertices(bool b) { m_bFixGroupBoundaryVertices = b; }
void MeshRefinement::SetPreserveUVSeams(bool b) { m_bPreserveUVSeams = b; }
void MeshRefinement::SetPreventFlips(bool b) { m_bPreventFlips = b; }
void MeshRefinement::SetCollapseTips(bool b) { m_bCollapseTips = b; }
void MeshRefinement::SetCurvedSplitsAtBorders(bool b) { m_bCurvedSplitsAtBorders = b; }
void MeshRefinement::SetPreserveCreases(bool b) { m_bPreserveCreases = b; }
void MeshRefinement::SetCreaseThreshold(float f) { m_fCreaseThreshold = f; }
void MeshRefinement::SetProtectBoundaryJoins(bool b) { m_bProtectBoundaryJoins = b; }
void MeshRefinement::SetCollapseMode(int eMode) { m_eCollapseMode = eMode; }
void MeshRefinement::SetSplitPositionMode(int eMode) { m_eSplitPositionMode = eMode; }
void MeshRefinement::SetSmoothSpeed(float fSpeed) { m_fSmoothSpeed = std::clamp(fSpeed, 0.0f, 1.0f); }
void MeshRefinement::SetSmoothWeightVertexFunction(IVertexFunction<float>* p)
{
    m_pSmoothWeightVertexFunction = p;
    m_pSmoothWeightFunction = nullptr;
}
void MeshRefinement::SetSmoothWeightFunction(IFunctionXYZToScalar* p)
{
    m_pSmoothWeightFunction = p;
    m_pSmoothWeightVertexFunction = nullptr;
}
void MeshRefinement::SetSmoothWeightFromAlpha(bool b) { m_bSmoothWeightFromAlpha = b; }
void MeshRefinement::SetLengthScaleVertexFunction(IVertexFunction<float>* p)
{
    m_pLengthScaleVertexFunction = p;
    m_pLengthScaleFunction = nullptr;
}
void MeshRefinement::SetLengthScaleFunction(IFunctionXYZToScalar* p)
{
    m_pLengthScaleFunction = p;
    m_pLengthScaleVertexFunction = nullptr;
}
void MeshRefinement::SetLengthScaleFromAlpha(bool b) { m_bLengthScaleFromAlpha = b; }
void MeshRefinement::SetEnableFlips(bool b) { m_bEnableFlips = b; }
void MeshRefinement::SetFlipMode(int eMode) { m_eFlipMode = eMode; }
void MeshRefinement::SetFlipPlanarityTolerance(float f) { m_fFlipPlanarityTolerance = f; }
void MeshRefinement::SetCollapseAngles(float fFirst, float fSecond)
{
    m_fCollapseFirstAngle = fFirst;
    m_fCollapseNormalAngle = fSecond;
}
void MeshRefinement::SetRemoveBoundarySlivers(bool b) { m_bRemoveBoundarySlivers = b; }
void MeshRefinement::SetEmitChangeSignals(bool b) { m_bEmitChangeSignals = b; }

// --------------------------------------------------------------- queries

bool MeshRefinement::IsConstrainedVertex(unsigned vID) const
{
    return vID < m_ConstrainedVertices.Size() && m_ConstrainedVertices.Test(vID);
}

bool MeshRefinement::IsConstrainedEdge(unsigned a, unsigned b) const
{
    return IsConstrainedVertex(a) && IsConstrainedVertex(b) &&
           m_ConstrainedEdges.count({std::min(a, b), std::max(a, b)}) != 0;
}

bool MeshRefinement::IsCreaseEdge(unsigned a, unsigned b) const { return m_CreaseEdges.count({a, b}) != 0; }

bool MeshRefinement::IsCreaseEdgeID(unsigned eID) const
{
    if (!m_pMesh->IsEdge(eID))
        return false;
    unsigned ev[2];
    m_pMesh->GetEdge(eID, ev);
    return IsCreaseEdge(ev[0], ev[1]);
}

bool MeshRefinement::IsCreaseCorner(unsigned vID) const
{
    auto it = m_CreaseEdges.lower_bound({vID, 0});
    int n = 0;
    for (; it != m_CreaseEdges.end() && it->first == vID; ++it)
        ++n;
    return n > 2;
}

bool MeshRefinement::IsCreaseVertex(unsigned vID) const
{
    auto it = m_CreaseEdges.lower_bound({vID, 0});
    return it != m_CreaseEdges.end() && it->first == vID;
}

bool MeshRefinement::IsROIBorderFixed(unsigned vID) const
{
    return m_bPreserveROIBoundary && m_ROIBorderVertices.count(vID) != 0;
}

bool MeshRefinement::IsFixedVertex(unsigned vID) const
{
    if (m_pMesh->GetVertexFlags(vID) & kBoundaryBit)
        return true;
    if (IsROIBorderFixed(vID) || IsConstrainedVertex(vID))
        return true;
    if (m_bPreserveCreases && IsCreaseVertex(vID))
        return true;
    return m_bFixGroupBoundaryVertices && m_bGroupAware && m_pMesh->IsGroupBoundaryVertex(vID);
}

bool MeshRefinement::HasSmallAngle(unsigned tID) const
{
    Vector3f p[3];
    for (int j = 0; j < 3; ++j)
        p[j] = Position(m_pMesh->GetTriVertexID(tID, j));
    const float cos25 = std::cos(25.0f * 3.14159265f / 180.0f);
    for (int j = 0; j < 3; ++j) {
        const Vector3f u = NormalizedOrZero(p[(j + 1) % 3] - p[j]);
        const Vector3f w = NormalizedOrZero(p[(j + 2) % 3] - p[j]);
        if (u.Dot(w) > cos25)
            return true;
    }
    return false;
}

Vector3f MeshRefinement::Position(unsigned vID) const
{
    Vector3f p;
    m_pMesh->GetVertex(vID, p);
    return p;
}

float MeshRefinement::LengthScale(unsigned vID) const
{
    if (m_bLengthScaleFromAlpha)
        return m_pMesh->GetVertexColor(vID).a;
    if (m_pLengthScaleVertexFunction)
        return m_pLengthScaleVertexFunction->GetValue(vID, 0u);
    return 1.0f;
}

// ------------------------------------------------------------ bookkeeping

void MeshRefinement::BuildCreaseEdges()
{
    m_CreaseEdges.clear();
    for (unsigned e = 0; e < m_pMesh->GetMaxEdgeID(); ++e) {
        if (!m_pMesh->IsEdge(e))
            continue;
        unsigned ev[2], et[2];
        m_pMesh->GetEdge(e, ev, et);
        if (et[0] == kInvalid || et[1] == kInvalid || m_pMesh->IsNonManifold(e))
            continue;
        if (m_pMesh->GetTriNormal(et[0]).Dot(m_pMesh->GetTriNormal(et[1])) < m_fCreaseThreshold) {
            m_CreaseEdges.insert({ev[0], ev[1]});
            m_CreaseEdges.insert({ev[1], ev[0]});
        }
    }
    m_bCreaseEdgesValid = true;
}

void MeshRefinement::SetBoundaryBit(unsigned vID)
{
    std::uint32_t f = m_pMesh->GetVertexFlags(vID);
    f = m_pMesh->IsBoundaryVertex(vID) ? (f | kBoundaryBit) : (f & ~kBoundaryBit);
    m_pMesh->SetVertexFlags(vID, f);
}

void MeshRefinement::UpdateBoundaryBits()
{
    for (unsigned v : m_ROIVertices)
        if (m_pMesh->IsVertex(v))
            SetBoundaryBit(v);
    m_bBoundaryBitsValid = true;
}

bool MeshRefinement::AddTriangleToROI(unsigned tID)
{
    lgASSERT(!m_bPreserveROIBoundary);
    lgASSERT(tID < m_pMesh->GetMaxTriangleID());
    if (!m_ROITriangles.insert(tID).second)
        return false;
    const unsigned* tri = m_pMesh->GetTriangle(tID);
    for (int j = 0; j < 3; ++j)
        if (m_ROIVertices.insert(tri[j]).second)
            SetBoundaryBit(tri[j]);
    return true;
}

void MeshRefinement::GrowROI()
{
    const std::vector<unsigned> vStart(m_ROIVertices.begin(), m_ROIVertices.end());
    std::vector<unsigned> vTris;
    for (unsigned v : vStart) {
        if (!m_pMesh->IsVertex(v) || IsConstrainedVertex(v))
            continue;
        vTris.clear();
        m_pMesh->GetVtxTriangles(v, vTris);
        for (unsigned t : vTris)
            if (AddTriangleToROI(t) && m_pChangeTracker)
                m_pChangeTracker->SaveTriangle(t);
    }
}

void MeshRefinement::RemoveFromROI(unsigned tID)
{
    m_ROITriangles.erase(tID);
    if (m_pTrackedTriangles)
        m_pTrackedTriangles->erase(tID);
}

// ---------------------------------------------------------------- running

void MeshRefinement::RefineStep()
{
    if (m_bRemoveBoundarySlivers)
        RemoveBoundarySlivers();
    if (m_bPreserveCreases && !m_bCreaseEdgesValid)
        BuildCreaseEdges();
    if (!m_bBoundaryBitsValid)
        UpdateBoundaryBits();
    m_vWorkTriangles.assign(m_ROITriangles.begin(), m_ROITriangles.end());
    if (m_fMaxEdgeLength < FLT_MAX) {
        SplitPass();
        if (m_eBoundaryRefineMode != FixedBoundary)
            UpdateBoundaryBits();
    }
    const bool bFlips = m_bEnableFlips;
    const bool bTips = m_bCollapseTips;
    if (m_fMinEdgeLength > 0) {
        CollapsePass();
        std::sort(m_vWorkTriangles.begin(), m_vWorkTriangles.end());
        if (bTips)
            TipCollapsePass();
    }
    if (bFlips)
        FlipPass();
    if (m_fSmoothSpeed > 0)
        SmoothPass(1, false);
    if (!m_bPreserveROIBoundary)
        GrowROI();
    m_bROIListValid = false;
}

void MeshRefinement::RefineStepNoSplit(bool bAllowFullCollapse)
{
    lgASSERT(!bAllowFullCollapse);
    RemoveBoundarySlivers();
}

const std::vector<unsigned>& MeshRefinement::GetROITriangles()
{
    if (!m_bROIListValid) {
        m_vROITriangleList.assign(m_ROITriangles.begin(), m_ROITriangles.end());
        m_bROIListValid = true;
    }
    return m_vROITriangleList;
}

void MeshRefinement::UpdateOctree(IMeshOctree* pOctree, bool /*bFull*/)
{
    const std::vector<unsigned>& vROI = GetROITriangles();
    pOctree->RemoveTriangles(m_vRemovedTriangles);
    pOctree->UpdateTriangles(vROI);
}

// ------------------------------------------------------------- split pass

void MeshRefinement::ComputeSplitPoint(unsigned a, unsigned b, SplitPoint& out, bool bLinearOnly) const
{
    Vector3f pa, pb, na, nb;
    m_pMesh->GetVertex(a, pa, &na);
    m_pMesh->GetVertex(b, pb, &nb);
    bool bCurved = m_eSplitPositionMode == 1 && !bLinearOnly;
    // The border tests walk the vertices' neighbourhoods: only asked when
    // curved splits are refused at borders.
    if (bCurved && !m_bCurvedSplitsAtBorders) {
        const bool bOnBoundary =
            (m_pMesh->GetVertexFlags(a) & kBoundaryBit) || (m_pMesh->GetVertexFlags(b) & kBoundaryBit);
        if (bOnBoundary || m_pMesh->IsGroupBoundaryVertex(a) || m_pMesh->IsGroupBoundaryVertex(b))
            bCurved = false;
    }
    if (bCurved && m_bPreserveCreases && (IsCreaseVertex(a) || IsCreaseVertex(b)))
        bCurved = false;
    const float t = 0.5f;
    if (!bCurved) {
        out.vPosition = pa * (1 - t) + pb * t;
        out.vNormal = NormalizedOrZero(na * (1 - t) + nb * t);
    } else {
        const float wa = (pb - pa).Dot(na), wb = (pa - pb).Dot(nb);
        const Vector3f ca = (pa * 2.0f + pb - na * wa) / 3.0f;
        const Vector3f cb = (pa + pb * 2.0f - nb * wb) / 3.0f;
        out.vPosition = pa * (t * t * t) + pb * ((1 - t) * (1 - t) * (1 - t)) + ca * (3 * t * t * (1 - t)) +
                        cb * (3 * t * (1 - t) * (1 - t));
        const Vector3f d = pb - pa;
        const float dd = d.SquaredLength();
        const float v = dd > 0 ? 2.0f * d.Dot(na + nb) / dd : 0.0f;
        const Vector3f m = NormalizedOrZero(na + nb - d * v);
        out.vNormal = NormalizedOrZero(na * (t * t) + nb * ((1 - t) * (1 - t)) + m * (t * (1 - t)));
    }
    out.vDisplacedPosition = out.vPosition;
    out.vDisplacedNormal = out.vNormal;
}

bool MeshRefinement::IsSplitPointValid(unsigned tID, unsigned a, unsigned b, const Vector3f& vPoint) const
{
    if (tID == kInvalid)
        return true;
    const unsigned* tri = m_pMesh->GetTriangle(tID);
    int j = 0;
    for (; j < 3; ++j)
        if ((tri[j] == a && tri[(j + 1) % 3] == b) || (tri[j] == b && tri[(j + 1) % 3] == a))
            break;
    if (j == 3) {
        lgASSERT(false);
        return false;
    }
    const Vector3f s = Position(tri[j]), e = Position(tri[(j + 1) % 3]), o = Position(tri[(j + 2) % 3]);
    const Vector3f n = m_pMesh->GetTriNormal(tID);
    const Vector3f n1 = NormalizedOrZero((vPoint - s).Cross(o - s));
    const Vector3f n2 = NormalizedOrZero((e - vPoint).Cross(o - vPoint));
    return n1.Dot(n) > 0 && n2.Dot(n) > 0;
}

void MeshRefinement::SplitPass()
{
    std::vector<SplitCandidate> vCandidates;
    vCandidates.reserve(128);
    const float fMax2 = m_fMaxEdgeLength * m_fMaxEdgeLength;
    for (unsigned t : m_vWorkTriangles) {
        if (!m_pMesh->IsTriangle(t))
            continue;
        unsigned v[3];
        m_pMesh->GetTriangle(t, v);
        for (int j = 0; j < 3; ++j) {
            const unsigned va = v[j], vb = v[(j + 1) % 3];
            const float s = (LengthScale(va) + LengthScale(vb)) * 0.5f;
            const float fL2 = (Position(va) - Position(vb)).SquaredLength() * s * s;
            if (!(fMax2 < fL2))
                continue;
            if (m_bHaveConstrainedEdges && IsConstrainedEdge(va, vb))
                continue;
            const unsigned e = m_pMesh->FindEdge(va, vb);
            if (e == kInvalid || m_pMesh->IsNonManifold(e))
                continue;
            const bool bOpen = m_pMesh->IsBoundaryEdge(e);
            if (m_bPreserveROIBoundary && va > vb && !bOpen)
                continue;
            unsigned ev[2], et[2];
            m_pMesh->GetEdge(e, ev, et);
            if ((et[0] == kInvalid || et[1] == kInvalid) && m_eBoundaryRefineMode == FixedBoundary)
                continue;
            if (m_bPreserveROIBoundary && ((et[0] != kInvalid && !m_ROITriangles.count(et[0])) ||
                                           (et[1] != kInvalid && !m_ROITriangles.count(et[1]))))
                continue;
            vCandidates.push_back({ev[0], ev[1], et[0], et[1], fL2});
        }
    }
    std::stable_sort(vCandidates.begin(), vCandidates.end(), SplitCandidateHigh);
    for (const SplitCandidate& c : vCandidates)
        SplitEdge(c.a, c.b, c.t0, c.t1, c.fL2, nullptr, nullptr);
}

int MeshRefinement::SplitEdge(unsigned a, unsigned b, unsigned, unsigned, float, EdgeSplitInfo* pInfo,
                              std::vector<EdgeSplitInfo>*)
{
    const unsigned e = m_pMesh->FindEdge(a, b);
    if (!m_pMesh->IsEdge(e))
        return 0;
    // Linked UV layers cannot follow a split yet; leave their edges alone.
    if (m_bHaveUVLayers)
        return 1;
    std::vector<unsigned> vTris;
    m_pMesh->GetEdgeTriangles(e, vTris);
    std::sort(vTris.begin(), vTris.end());
    if (m_fMaxEdgeLength * m_fMaxEdgeLength > (Position(a) - Position(b)).SquaredLength())
        return 1;
    std::set<unsigned> vOpposite;
    for (unsigned t : vTris)
        vOpposite.insert(m_pMesh->GetOtherVertex(t, a, b));
    if (vOpposite.size() < vTris.size())
        return 1;
    SplitPoint point;
    ComputeSplitPoint(a, b, point, false);
    if (!m_bPreserveROIBoundary)
        for (unsigned t : vTris)
            AddTriangleToROI(t);
    if (m_pChangeTracker)
        for (unsigned t : vTris)
            m_pChangeTracker->SaveTriangle(t);
    EdgeSplitInfo info;
    const bool bOpen = vTris.size() == 1;
    if (!m_pMesh->SplitEdge(e, &info, m_eBoundaryRefineMode != FixedBoundary)) {
        DebugPrintf("[EDGE SPLIT FAILED! - was boundary %d\n", bOpen ? 1 : 0);
        return 2;
    }
    const unsigned u = info.vNew;
    m_pMesh->SetVertex(u, point.vPosition, &point.vNormal);
    if (m_bPreserveCreases && IsCreaseEdge(info.vEdge[0], info.vEdge[1])) {
        m_CreaseEdges.insert({a, u});
        m_CreaseEdges.insert({u, a});
        m_CreaseEdges.insert({u, b});
        m_CreaseEdges.insert({b, u});
        RemoveCreaseEdge(a, b);
    }
    m_ROIVertices.insert(u);
    m_ModifiedVertices.insert(u);
    SetBoundaryBit(u);
    for (std::size_t k = 0; k < info.newT.size(); ++k) {
        const unsigned n = info.newT[k];
        m_ROITriangles.insert(n);
        if (m_pTrackedTriangles && k < info.origT.size() && m_pTrackedTriangles->count(info.origT[k]))
            m_pTrackedTriangles->insert(n);
        m_vWorkTriangles.push_back(n);
    }
    if (pInfo)
        *pInfo = info;
    if (m_bEmitChangeSignals)
        m_sigEdgeSplit(a, b, u);
    return 3;
}

// ---------------------------------------------------------- collapse pass

namespace {

const float kCos15 = std::cos(15.0f * (3.14159265358979f / 180.0f));

// Index k of the shortest edge (v[k], v[k+1]) and the three lengths; true
// when the smallest interior angle is below 15 degrees.
bool ShortestEdgeAndNeedle(const Vector3f p[3], int& k, float l[3])
{
    l[0] = (p[0] - p[1]).Length();
    l[1] = (p[1] - p[2]).Length();
    l[2] = (p[2] - p[0]).Length();
    k = (l[0] < l[1] && l[0] < l[2]) ? 0 : (l[1] < l[2] ? 1 : 2);
    Vector3f d[3];
    for (int j = 0; j < 3; ++j) {
        const Vector3f diff = p[j] - p[(j + 1) % 3];
        d[j] = l[j] > 0 ? diff / l[j] : Vector3f(FLT_MAX, FLT_MAX, FLT_MAX);
    }
    // The angle at corner j is between edges j-1 (incoming) and j.
    float fMaxCos = -FLT_MAX;
    for (int j = 0; j < 3; ++j)
        fMaxCos = std::max(fMaxCos, -d[(j + 2) % 3].Dot(d[j]));
    return fMaxCos > kCos15;
}

} // namespace

struct MeshRefinement::CollapseCandidate
{
    unsigned v[3];
    Vector3f p[3];
    float l[3];
    int k = 0;
    bool bNeedle = false;
};

bool MeshRefinement::ShortestCollapseEdge(unsigned tID, CollapseCandidate& c, unsigned& a, unsigned& b) const
{
    if (!m_pMesh->IsTriangle(tID))
        return false;
    m_pMesh->GetTriangle(tID, c.v);
    for (int j = 0; j < 3; ++j)
        c.p[j] = Position(c.v[j]);
    c.bNeedle = ShortestEdgeAndNeedle(c.p, c.k, c.l);
    a = c.v[c.k];
    b = c.v[(c.k + 1) % 3];
    if (!m_pMesh->IsVertex(a) || !m_pMesh->IsVertex(b)) {
        lgRaiseDevelError();
        return false;
    }
    return true;
}

bool MeshRefinement::FindCollapseEdge(unsigned tID, unsigned& a, unsigned& b) const
{
    CollapseCandidate c;
    if (!ShortestCollapseEdge(tID, c, a, b))
        return false;
    if ((LengthScale(a) + LengthScale(b)) * 0.5f * m_fMinEdgeLength > c.l[c.k])
        return true;
    return c.bNeedle;
}

bool MeshRefinement::FindCollapseEdgeNormalAware(unsigned tID, unsigned& a, unsigned& b) const
{
    CollapseCandidate edge;
    if (!ShortestCollapseEdge(tID, edge, a, b))
        return false;
    const unsigned* v = edge.v;
    const Vector3f* p = edge.p;
    const float* l = edge.l;
    const int k = edge.k;
    const bool bNeedle = edge.bNeedle;
    const float s = (LengthScale(a) + LengthScale(b)) * 0.5f;
    int u = k;
    if (!(s * m_fMinEdgeLength > l[k])) {
        if (!bNeedle)
            return false;
        // The edge opposite the smallest angle.
        float fMaxCos = -FLT_MAX;
        int corner = 0;
        for (int j = 0; j < 3; ++j) {
            const float c = NormalizedOrZero(p[(j + 1) % 3] - p[j]).Dot(NormalizedOrZero(p[(j + 2) % 3] - p[j]));
            if (c > fMaxCos) {
                fMaxCos = c;
                corner = j;
            }
        }
        u = (corner + 1) % 3;
    }
    Vector3f n0, n1;
    m_pMesh->GetNormal(v[u], n0);
    m_pMesh->GetNormal(v[(u + 1) % 3], n1);
    if (n0.Dot(n1) >= std::cos(s * m_fCollapseNormalAngle))
        return true;
    if (!m_bPreserveCreases)
        return false;
    const bool bCa = IsCreaseVertex(a), bCb = IsCreaseVertex(b), bEdge = IsCreaseEdge(a, b);
    bool keepA = false, keepB = false;
    if (bCa && !bCb)
        keepA = true;
    else if (bCb && !bCa)
        keepB = true;
    else if (bCa && bCb && bEdge) {
        keepA = IsCreaseCorner(a);
        keepB = IsCreaseCorner(b);
    } else if (bCa && bCb)
        keepA = keepB = true;
    if (keepA == keepB)
        return false;
    const float c = std::cos((bEdge ? s * 0.25f : s * 0.5f) * m_fCollapseNormalAngle);
    auto minDotMoving = [this](unsigned vStay, unsigned vMove) {
        float fMin = 1.0f;
        std::vector<unsigned> vTris;
        m_pMesh->GetVtxTriangles(vMove, vTris);
        const Vector3f target = Position(vStay);
        for (unsigned t : vTris) {
            unsigned tv[3];
            m_pMesh->GetTriangle(t, tv);
            if (tv[0] == vStay || tv[1] == vStay || tv[2] == vStay)
                continue;
            Vector3f q[3];
            for (int j = 0; j < 3; ++j)
                q[j] = tv[j] == vMove ? target : Position(tv[j]);
            const Vector3f nNew = NormalizedOrZero((q[1] - q[0]).Cross(q[2] - q[0]));
            fMin = std::min(fMin, m_pMesh->GetTriNormal(t).Dot(nNew));
        }
        return fMin;
    };
    return keepA ? c < minDotMoving(a, b) : c < minDotMoving(b, a);
}

bool MeshRefinement::FindCollapseEdgeByMode(unsigned tID, unsigned& a, unsigned& b) const
{
    return m_eCollapseMode == 0 ? FindCollapseEdge(tID, a, b) : FindCollapseEdgeNormalAware(tID, a, b);
}

void MeshRefinement::CollapsePass()
{
    RefineCollapseAnalysisJob job(*this, m_vWorkTriangles);
    ParallelManager::ExecuteJobs(&job);
    std::sort(job.m_vResult.begin(), job.m_vResult.end());
    std::vector<unsigned> vCandidates;
    vCandidates.reserve(job.m_vResult.size());
    for (unsigned i : job.m_vResult)
        vCandidates.push_back(m_vWorkTriangles[i]);

    BitSet marked;
    std::vector<unsigned> vBatch;
    bool bDeferred = true;
    while (bDeferred) {
        bDeferred = false;
        marked.Resize(m_pMesh->GetMaxVertexID());
        marked.ClearAll();
        vBatch.clear();
        for (unsigned& t : vCandidates) {
            if (t == kInvalid)
                continue;
            if (!m_pMesh->IsTriangle(t)) {
                t = kInvalid;
                continue;
            }
            const unsigned* tri = m_pMesh->GetTriangle(t);
            if (marked.Test(tri[0]) || marked.Test(tri[1]) || marked.Test(tri[2])) {
                bDeferred = true;
                continue;
            }
            for (int j = 0; j < 3; ++j)
                marked.Set(tri[j]);
            vBatch.push_back(t);
            t = kInvalid;
        }
        for (unsigned t : vBatch) {
            unsigned a, b;
            if (FindCollapseEdgeByMode(t, a, b))
                CollapseEdge(a, b);
        }
    }
}

bool MeshRefinement::CollapseFlipsTriangle(unsigned vMove, unsigned vOther, const Vector3f& vTarget) const
{
    std::vector<unsigned> vTris;
    m_pMesh->GetVtxTriangles(vMove, vTris);
    for (unsigned t : vTris) {
        unsigned tv[3];
        m_pMesh->GetTriangle(t, tv);
        if (tv[0] == vOther || tv[1] == vOther || tv[2] == vOther)
            continue;
        Vector3f q[3];
        for (int j = 0; j < 3; ++j)
            q[j] = tv[j] == vMove ? vTarget : Position(tv[j]);
        const Vector3f nNew = (q[1] - q[0]).Cross(q[2] - q[0]);
        if (nNew.Dot(m_pMesh->GetTriNormal(t)) <= 0)
            return true;
    }
    return false;
}

bool MeshRefinement::WouldJoinBoundaries(unsigned x, unsigned y) const
{
    std::vector<unsigned> ringX, ringY;
    m_pMesh->GetVtxOneRing(x, ringX);
    m_pMesh->GetVtxOneRing(y, ringY);
    std::sort(ringX.begin(), ringX.end());
    for (unsigned w : ringY)
        if (w != x && m_pMesh->IsBoundaryVertex(w) && !std::binary_search(ringX.begin(), ringX.end(), w))
            return true;
    return false;
}

void MeshRefinement::CollapseEdge(unsigned a, unsigned b)
{
    const unsigned e = m_pMesh->FindEdge(a, b);
    if (!m_pMesh->IsEdge(e) || m_pMesh->IsNonManifold(e))
        return;
    // Linked UV layers cannot follow a collapse yet; leave their edges alone.
    if (m_bHaveUVLayers)
        return;
    unsigned ev[2], et[2];
    m_pMesh->GetEdge(e, ev, et);
    const unsigned E = ev[0], D = ev[1];
    const bool bOpenEdge = et[0] == kInvalid || et[1] == kInvalid;
    if (bOpenEdge && m_eBoundaryRefineMode != FreeBoundary)
        return;

    unsigned constraintKeep = kInvalid;
    if (m_bHaveConstrainedEdges) {
        if (IsConstrainedEdge(E, D))
            return;
        const bool cE = IsConstrainedVertex(E), cD = IsConstrainedVertex(D);
        if (cE && cD)
            return;
        constraintKeep = cE ? E : (cD ? D : kInvalid);
    }

    SplitPoint target;
    ComputeSplitPoint(E, D, target, false);

    bool keepE = false, keepD = false;
    if (!bOpenEdge) {
        keepE = (m_pMesh->GetVertexFlags(E) & kBoundaryBit) != 0;
        keepD = (m_pMesh->GetVertexFlags(D) & kBoundaryBit) != 0;
    }
    if (m_bProtectBoundaryJoins && keepE != keepD) {
        const unsigned X = keepE ? E : D, Y = keepE ? D : E;
        if (WouldJoinBoundaries(X, Y))
            return;
    }
    bool bCreaseCollapse = false;
    if (m_bPreserveCreases) {
        const bool cE = IsCreaseVertex(E), cD = IsCreaseVertex(D);
        if (cE && cD && IsCreaseEdge(E, D)) {
            bCreaseCollapse = true;
            keepE = keepE || IsCreaseCorner(E);
            keepD = keepD || IsCreaseCorner(D);
        } else if (cE && cD) {
            keepE = keepD = true;
        } else if (cE) {
            keepE = true;
        } else if (cD) {
            keepD = true;
        }
    }
    if (m_bGroupAware) {
        const int gE = int(m_pMesh->GetVertexGroupBoundaryType(E));
        const int gD = int(m_pMesh->GetVertexGroupBoundaryType(D));
        if (gE != 0) {
            if (gD != 0 && m_pMesh->IsGroupBoundaryEdge(e)) {
                keepE = keepE || gE == 2;
                keepD = keepD || gD == 2;
            } else if (gD != 0) {
                keepE = keepD = true;
            } else {
                keepE = true;
            }
        } else if (gD != 0) {
            keepD = true;
        }
    }
    if (m_bPreserveROIBoundary) {
        const bool bE = m_ROIBorderVertices.count(E) != 0, bD = m_ROIBorderVertices.count(D) != 0;
        if (m_bCollapseTowardROIBoundary && !m_bProtectBoundaryJoins) {
            keepE = keepE || bE;
            keepD = keepD || bD;
            if (keepE != keepD) {
                const unsigned X = keepE ? E : D, Y = keepE ? D : E;
                std::vector<unsigned> ringX, ringY;
                m_pMesh->GetVtxOneRing(X, ringX);
                m_pMesh->GetVtxOneRing(Y, ringY);
                std::sort(ringX.begin(), ringX.end());
                for (unsigned w : ringY)
                    if (w != X && m_ROIBorderVertices.count(w) && !std::binary_search(ringX.begin(), ringX.end(), w))
                        return;
            }
        } else if (bE || bD) {
            return;
        }
    }
    if (keepE && keepD)
        return;
    unsigned forced = keepE ? E : (keepD ? D : kInvalid);
    if (forced != kInvalid)
        target.vPosition = Position(forced);
    if (constraintKeep != kInvalid) {
        if (forced != kInvalid && forced != constraintKeep)
            return;
        forced = constraintKeep;
        target.vPosition = Position(forced);
    }
    if (m_bPreventFlips && (CollapseFlipsTriangle(E, D, target.vPosition) || CollapseFlipsTriangle(D, E, target.vPosition)))
        return;
    if (!m_bPreserveROIBoundary) {
        for (unsigned t : et)
            if (t != kInvalid)
                AddTriangleToROI(t);
    }
    if (m_pChangeTracker) {
        m_pChangeTracker->SaveVertexOneRing(E);
        m_pChangeTracker->SaveVertexOneRing(D);
    }
    const bool bAllowBoundary = m_eBoundaryRefineMode == FreeBoundary;
    EdgeCollapseInfo info;
    info.bAllowBoundary = bAllowBoundary ? 1 : 0;
    m_pMesh->GetEdgeCollapseInfo(e, info, false, forced);
    if (!m_pMesh->CanCollapseEdge(e, &info, bAllowBoundary))
        return;
    unsigned removed = kInvalid, kept = kInvalid;
    m_pMesh->CollapseEdge(e, &removed, &kept, 0, &info);
    if (removed == kInvalid || kept == kInvalid)
        return;
    if (bCreaseCollapse) {
        std::vector<unsigned> vOthers;
        for (auto it = m_CreaseEdges.lower_bound({removed, 0}); it != m_CreaseEdges.end() && it->first == removed; ++it)
            vOthers.push_back(it->second);
        for (unsigned c : vOthers) {
            m_CreaseEdges.erase({removed, c});
            m_CreaseEdges.erase({c, removed});
            if (c != kept) {
                m_CreaseEdges.insert({kept, c});
                m_CreaseEdges.insert({c, kept});
            }
        }
    }
    m_pMesh->SetVertex(kept, target.vPosition, &target.vNormal);
    m_ROIVertices.erase(removed);
    m_ModifiedVertices.erase(removed);
    m_vRemovedVertices.push_back(removed);
    m_ModifiedVertices.insert(kept);
    for (unsigned t : et) {
        if (t == kInvalid)
            continue;
        RemoveFromROI(t);
        m_vRemovedTriangles.push_back(t);
    }
    if (m_bEmitChangeSignals)
        m_sigEdgeCollapse(kept, removed);
}

// -------------------------------------------------------------- flip pass

namespace {

bool IsUnit(const Vector3f& n) { return std::fabs(n.SquaredLength() - 1.0f) < 1e-4f; }

Vector3f FlipTriangleNormal(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return NormalizedOrZero((b - a).Cross(c - a));
}

} // namespace

int MeshRefinement::ValenceDeviation(unsigned vID, int nDelta) const
{
    const int target = (m_pMesh->GetVertexFlags(vID) & kBoundaryBit) ? 4 : 6;
    return std::abs(int(m_pMesh->GetTriangleCount(vID)) + nDelta - target);
}

bool MeshRefinement::FindFlipEdge(unsigned tID, unsigned& eID, unsigned vOpposite[2]) const
{
    eID = kInvalid;
    vOpposite[0] = vOpposite[1] = kInvalid;
    if (!m_pMesh->IsTriangle(tID))
        return false;
    unsigned v[3];
    m_pMesh->GetTriangle(tID, v);
    Vector3f p[3];
    for (int j = 0; j < 3; ++j)
        p[j] = Position(v[j]);
    unsigned edges[3], opp[3][2];
    for (int j = 0; j < 3; ++j) {
        edges[j] = m_pMesh->FindEdge(v[j], v[(j + 1) % 3]);
        opp[j][0] = opp[j][1] = kInvalid;
        if (m_pMesh->IsEdge(edges[j]) && !m_pMesh->IsNonManifold(edges[j]))
            m_pMesh->GetEdgeOpposingVertices(edges[j], opp[j]);
    }
    int g;
    if (m_eFlipMode == 1) {
        int score[3];
        for (int j = 0; j < 3; ++j) {
            score[j] = 0;
            if (opp[j][0] == kInvalid || opp[j][1] == kInvalid)
                continue;
            const unsigned a = v[j], b = v[(j + 1) % 3], q = opp[j][0], r = opp[j][1];
            const int before = ValenceDeviation(a, 0) + ValenceDeviation(b, 0) + ValenceDeviation(q, 0) +
                               ValenceDeviation(r, 0);
            const int after = ValenceDeviation(a, -1) + ValenceDeviation(b, -1) + ValenceDeviation(q, 1) +
                              ValenceDeviation(r, 1);
            score[j] = std::max(0, before - after);
        }
        g = (score[0] > score[1] && score[0] > score[2]) ? 0 : (score[1] > score[2] ? 1 : 2);
        if (score[g] <= 0)
            return false;
    } else {
        const float l[3] = {(p[0] - p[1]).SquaredLength(), (p[1] - p[2]).SquaredLength(),
                            (p[2] - p[0]).SquaredLength()};
        g = (l[0] > l[1] && l[0] > l[2]) ? 0 : (l[1] > l[2] ? 1 : 2);
        if (!m_pMesh->IsEdge(edges[g]) || opp[g][0] == kInvalid || opp[g][1] == kInvalid)
            return false;
    }
    eID = edges[g];
    const unsigned own = v[(g + 2) % 3];
    vOpposite[0] = own;
    vOpposite[1] = opp[g][0] == own ? opp[g][1] : opp[g][0];
    const unsigned c = v[g], b = v[(g + 1) % 3];
    const Vector3f pc = Position(c), pb = Position(b), q = Position(vOpposite[0]), r = Position(vOpposite[1]);
    const double D = gsk::TriangleAspectRatio(pc, pb, q), E = gsk::TriangleAspectRatio(pc, pb, r);
    const double F = gsk::TriangleAspectRatio(pc, q, r), G = gsk::TriangleAspectRatio(pb, q, r);
    if (!std::isfinite(F) || !std::isfinite(G))
        return false;
    const bool bOldFinite = std::isfinite(D) && std::isfinite(E);
    if (m_eFlipMode == 1) {
        if (bOldFinite && F + G > 8 * (D + E))
            return false;
    } else {
        if (bOldFinite && (F + G) / 2 > (D + E) / 2)
            return false;
        if (D <= 10 && E <= 10 && m_fFlipPlanarityTolerance < 1) {
            const Vector3f mo = (pc + pb) * 0.5f, mn = (q + r) * 0.5f;
            if ((mo - mn).SquaredLength() >
                m_fFlipPlanarityTolerance * m_fFlipPlanarityTolerance * (pc - pb).SquaredLength())
                return false;
        }
    }
    if (m_bPreventFlips) {
        const Vector3f nA = FlipTriangleNormal(pc, pb, q), nB = FlipTriangleNormal(pb, pc, r);
        if (IsUnit(nA) && IsUnit(nB)) {
            const Vector3f nC = FlipTriangleNormal(pc, r, q), nD = FlipTriangleNormal(pb, q, r);
            if (!IsUnit(nC) || !IsUnit(nD) || nC.Dot(nA) < 0 || nC.Dot(nB) < 0 || nD.Dot(nA) < 0 || nD.Dot(nB) < 0)
                return false;
        }
    }
    if (m_bHaveConstrainedEdges && IsConstrainedEdge(c, b))
        return false;
    unsigned ev[2], et[2];
    m_pMesh->GetEdge(eID, ev, et);
    if (m_bPreserveROIBoundary && m_ROIBorderVertices.count(c) && m_ROIBorderVertices.count(b) &&
        (m_ROITriangles.count(et[0]) != 0) != (m_ROITriangles.count(et[1]) != 0))
        return false;
    if (m_bProtectBoundaryJoins && m_bPreserveROIBoundary && m_ROIBorderVertices.count(vOpposite[0]) &&
        m_ROIBorderVertices.count(vOpposite[1]) && m_pMesh->IsBoundaryVertex(vOpposite[0]) &&
        m_pMesh->IsBoundaryVertex(vOpposite[1]))
        return false;
    // Linked UV layers cannot follow a flip yet.
    if (m_bHaveUVLayers)
        return false;
    if (m_bGroupAware && m_pMesh->GetTriangleGroup(et[0]) != m_pMesh->GetTriangleGroup(et[1]))
        return false;
    if (m_bPreserveCreases && IsCreaseEdge(c, b))
        return false;
    return true;
}

bool MeshRefinement::FlipEdge(unsigned eID, const unsigned vOpposite[2])
{
    unsigned ev[2], et[2];
    m_pMesh->GetEdge(eID, ev, et);
    for (unsigned t : et) {
        if (t == kInvalid)
            continue;
        if (!m_bPreserveROIBoundary)
            AddTriangleToROI(t);
        if (m_pChangeTracker)
            m_pChangeTracker->SaveTriangle(t);
    }
    if (!m_pMesh->FlipEdge(eID))
        return false;
    if (m_bEmitChangeSignals)
        m_sigEdgeFlip(ev[0], ev[1], vOpposite[0], vOpposite[1]);
    return true;
}

void MeshRefinement::FlipPass()
{
    RefineFlipAnalysisJob job(*this, m_vWorkTriangles);
    ParallelManager::ExecuteJobs(&job);
    std::sort(job.m_vResult.begin(), job.m_vResult.end());
    for (unsigned t : job.m_vResult) {
        unsigned eID, vOpp[2];
        if (FindFlipEdge(t, eID, vOpp))
            FlipEdge(eID, vOpp);
    }
}

// --------------------------------------------------------- smoothing pass

namespace {

// New positions of the free region vertices, each read from the old
// positions of its one-ring (a Jacobi step).
class RefineSmoothJob : public gsk::ISimpleBlockJob
{
public:
    RefineSmoothJob(const gsk::MeshRefinement& engine, const std::vector<unsigned>& vROI,
                    const std::vector<unsigned char>& vFixed, const std::vector<double>& vWeights)
        : m_engine(engine), m_vROI(vROI), m_vFixed(vFixed), m_vWeights(vWeights)
    {
    }
    std::uint32_t GetNumBlocks() override { return std::uint32_t(m_vROI.size()); }
    gsk::IBlockDataPtr CreateBlockData() override { return nullptr; }
    void ProcessBlock(gsk::IBlockData*, std::uint32_t j) override
    {
        if (m_vFixed[j])
            return;
        const gsk::VFTriangleMesh& mesh = *m_engine.m_pMesh;
        const unsigned v = m_vROI[j];
        const Vector3f P = m_engine.Position(v);
        gsk::Vector3f& out = const_cast<gsk::MeshRefinement&>(m_engine).m_vSmoothPositions[j];
        out = P;
        if (m_engine.m_bFixGroupBoundaryVertices && m_engine.m_bGroupAware && mesh.IsGroupBoundaryVertex(v))
            return;
        std::vector<unsigned> vRing;
        mesh.GetVtxOneRing(v, vRing);
        if (vRing.empty())
            return;
        Vector3f T(0, 0, 0);
        for (unsigned w : vRing)
            T += m_engine.Position(w);
        T = T / float(vRing.size());
        float c = m_engine.m_fSmoothSpeed;
        if (m_engine.m_bPreserveCreases)
            c = std::min(c, 0.5f);
        else if (m_engine.m_bPreventFlips && m_engine.CollapseFlipsTriangle(v, kInvalid, T))
            return;
        const float g = m_engine.SmoothDamping(v);
        const float t = float(m_vWeights[j]) * (1 - g) * (1 - g) * c;
        out = P * (1 - t) + T * t;
    }

private:
    const gsk::MeshRefinement& m_engine;
    const std::vector<unsigned>& m_vROI;
    const std::vector<unsigned char>& m_vFixed;
    const std::vector<double>& m_vWeights;
};

} // namespace

float MeshRefinement::SmoothDamping(unsigned vID) const
{
    if (m_bSmoothWeightFromAlpha)
        return 1.0f - m_pMesh->GetVertexColor(vID).a;
    if (m_pSmoothWeightVertexFunction)
        return m_pSmoothWeightVertexFunction->GetValue(vID, 0u);
    return 0.0f;
}

void MeshRefinement::SmoothPass(int nIterations, bool bAreaAdaptive)
{
    const std::vector<unsigned> vROI(m_ROIVertices.begin(), m_ROIVertices.end());
    const std::size_t N = vROI.size();
    std::vector<unsigned char> vFixed(N, 0);
    std::vector<double> vWeights(N, 1.0);
    m_vSmoothPositions.assign(N, Vector3f(0, 0, 0));
    for (std::size_t j = 0; j < N; ++j) {
        const unsigned v = vROI[j];
        if (m_pChangeTracker)
            m_pChangeTracker->SaveVertexOneRing(v);
        vFixed[j] = IsFixedVertex(v) ? 1 : 0;
    }
    for (int it = 0; it < nIterations; ++it) {
        if (bAreaAdaptive) {
            // Smaller vertex areas take larger steps; the area is a third of
            // the incident triangles' areas.
            double wMax = 0, wSum = 0;
            int nFree = 0;
            std::vector<unsigned> vTris;
            for (std::size_t j = 0; j < N; ++j) {
                if (vFixed[j])
                    continue;
                vTris.clear();
                m_pMesh->GetVtxTriangles(vROI[j], vTris);
                double area = 0;
                for (unsigned t : vTris) {
                    Vector3f p[3];
                    for (int k = 0; k < 3; ++k)
                        p[k] = Position(m_pMesh->GetTriVertexID(t, k));
                    area += 0.5 * double((p[1] - p[0]).Cross(p[2] - p[0]).Length()) / 3.0;
                }
                vWeights[j] = area > 0 ? 1.0 / area : 0.0;
                wMax = std::max(wMax, vWeights[j]);
                wSum += vWeights[j];
                ++nFree;
            }
            const double e = nFree ? (wSum / nFree + wMax) * 0.5 : 1.0;
            for (std::size_t j = 0; j < N; ++j)
                if (!vFixed[j])
                    vWeights[j] = e > 0 ? std::clamp(vWeights[j] / e, 0.0, 1.0) : 0.0;
        }
        RefineSmoothJob job(*this, vROI, vFixed, vWeights);
        ParallelManager::ExecuteJobs(&job);
        for (std::size_t j = 0; j < N; ++j)
            if (!vFixed[j])
                m_pMesh->SetVertex(vROI[j], m_vSmoothPositions[j]);
    }
}

// ---------------------------------------------------------------- tip pass

bool MeshRefinement::IsTipCandidate(unsigned vID) const
{
    return m_pMesh->GetTriangleCount(vID) == 3 && !(m_pMesh->GetVertexFlags(vID) & kBoundaryBit) &&
           !(m_bFixGroupBoundaryVertices && m_pMesh->IsGroupBoundaryVertex(vID)) && !IsConstrainedVertex(vID) &&
           !(m_bPreserveCreases && IsCreaseVertex(vID));
}

void MeshRefinement::TipCollapsePass()
{
    std::set<unsigned> candidates;
    for (unsigned t : m_vWorkTriangles) {
        if (!m_pMesh->IsTriangle(t))
            continue;
        const unsigned* tri = m_pMesh->GetTriangle(t);
        for (int j = 0; j < 3; ++j)
            if (IsTipCandidate(tri[j]))
                candidates.insert(tri[j]);
    }
    // Linked UV layers cannot follow a tip removal yet.
    if (m_bHaveUVLayers)
        return;
    std::vector<unsigned> vTris;
    for (unsigned h : candidates) {
        if (!m_pMesh->IsVertex(h) || !IsTipCandidate(h))
            continue;
        vTris.clear();
        m_pMesh->GetVtxTriangles(h, vTris);
        if (vTris.size() != 3 || !m_ROITriangles.count(vTris[0]) || !m_ROITriangles.count(vTris[1]) ||
            !m_ROITriangles.count(vTris[2]))
            continue;
        // Ring: the first triangle's other corners in its winding after h,
        // then the fan's remaining vertex.
        const unsigned* t0 = m_pMesh->GetTriangle(vTris[0]);
        int k = 0;
        while (t0[k] != h)
            ++k;
        const unsigned o0 = t0[(k + 1) % 3], o1 = t0[(k + 2) % 3];
        unsigned o2 = kInvalid;
        for (int i = 1; i < 3 && o2 == kInvalid; ++i)
            for (int j = 0; j < 3; ++j) {
                const unsigned w = m_pMesh->GetTriVertexID(vTris[i], j);
                if (w != h && w != o0 && w != o1)
                    o2 = w;
            }
        if (o2 == kInvalid || candidates.count(o0) || candidates.count(o1) || candidates.count(o2))
            continue;
        if (m_pMesh->FindTriangle(o0, o1, o2) != kInvalid)
            continue;
        if (m_pChangeTracker)
            m_pChangeTracker->SaveVertexOneRing(h);
        const std::uint32_t group = m_pMesh->GetTriangleGroup(vTris[0]);
        int nTracked = 0;
        // The new triangle goes in first so that the ring vertices keep a
        // triangle while the fan is removed.
        const unsigned tNew = m_pMesh->AppendTriangle(o0, o1, o2);
        m_pMesh->RemoveVertex(h);
        for (unsigned t : vTris) {
            lgASSERT_FATAL(!m_pMesh->IsTriangle(t));
            if (m_pTrackedTriangles && m_pTrackedTriangles->count(t))
                ++nTracked;
            RemoveFromROI(t);
            m_vRemovedTriangles.push_back(t);
        }
        m_ROIVertices.erase(h);
        m_ModifiedVertices.erase(h);
        m_vRemovedVertices.push_back(h);
        m_pMesh->SetTriangleGroup(tNew, group);
        m_ROITriangles.insert(tNew);
        if (m_pTrackedTriangles && nTracked > 1)
            m_pTrackedTriangles->insert(tNew);
        if (m_bEmitChangeSignals)
            m_sigTipCollapse(h, tNew);
    }
}

// ------------------------------------------------------ boundary slivers

void MeshRefinement::RemoveBoundarySlivers()
{
    if (m_eBoundaryRefineMode != FreeBoundary)
        return;
    // Linked UV layers cannot follow a removal yet.
    if (m_bHaveUVLayers)
        return;
    for (auto it = m_ROITriangles.begin(); it != m_ROITriangles.end();) {
        const unsigned t = *it++;
        if (!m_pMesh->IsTriangle(t))
            continue;
        unsigned v[3];
        m_pMesh->GetTriangle(t, v);
        if (m_bHaveConstrainedEdges) {
            const int nConstrained = int(IsConstrainedVertex(v[0])) + int(IsConstrainedVertex(v[1])) +
                                     int(IsConstrainedVertex(v[2]));
            if (nConstrained >= 2 && (IsConstrainedEdge(v[0], v[1]) || IsConstrainedEdge(v[1], v[2]) ||
                                      IsConstrainedEdge(v[2], v[0])))
                continue;
        }
        int j = 0, k = 0;
        for (int i = 0; i < 3; ++i) {
            j += m_pMesh->IsBoundaryEdge(v[i], v[(i + 1) % 3]) ? 1 : 0;
            k += m_pMesh->IsBoundaryVertex(v[i]) ? 1 : 0;
        }
        if (j == 0)
            continue;
        const float fRatio = gsk::TriangleAspectRatio(Position(v[0]), Position(v[1]), Position(v[2]));
        if (std::isfinite(fRatio) && fRatio < m_fSliverRadiusRatio)
            continue;
        // With one open edge and three boundary corners the opposite corner
        // would pinch the boundary.
        if (j == 1 && k == 3)
            continue;
        if (m_pChangeTracker)
            m_pChangeTracker->SaveTriangle(t);
        m_pMesh->RemoveTriangle(t);
        RemoveFromROI(t);
        m_vRemovedTriangles.push_back(t);
        for (unsigned w : v)
            if (!m_pMesh->IsVertex(w)) {
                m_ROIVertices.erase(w);
                m_ModifiedVertices.erase(w);
                m_vRemovedVertices.push_back(w);
            }
        if (m_bEmitChangeSignals)
            m_sigBoundaryTriangleRemoved(v[0], v[1], v[2], t);
    }
}

} // namespace gsk
