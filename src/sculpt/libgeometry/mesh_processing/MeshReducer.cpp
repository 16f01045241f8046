// Edge-collapse reduction after M. Garland and P. S. Heckbert, "Surface
// simplification using quadric error metrics", 1997: per-vertex plane
// quadrics summed into the kept vertex, costs taken at the edge midpoint.

#include "sculpt/libgeometry/mesh_processing/MeshReducer.h"

#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/EdgeCollapseInfo.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/RefinementConstraint.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshReducer";
constexpr unsigned kInvalid = IMesh::InvalidID;
constexpr float kZeroCost = 1.1920929e-6f;
constexpr int kCountStallLimit = 100;
constexpr int kErrorStallLimit = 50;

std::uint64_t EdgeKey(unsigned a, unsigned b)
{
    if (a > b)
        std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

Vector3f PositionOf(const VFTriangleMesh& mesh, unsigned v)
{
    Vector3f p;
    mesh.GetVertex(v, p);
    return p;
}

Vector3f NormalOf(const VFTriangleMesh& mesh, unsigned v)
{
    Vector3f n;
    mesh.GetNormal(v, n);
    return n;
}

Vector3f TriangleUnitNormal(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    const Vector3f n = (b - a).Cross(c - a);
    const float len = n.Length();
    return len > 0 ? n / len : Vector3f(0, 0, 0);
}

} // namespace

// ------------------------------------------------------------ edge map

void MeshReducer::EdgeItrMap::clear()
{
    m_vSlots.clear();
    m_nSize = 0;
}

void MeshReducer::EdgeItrMap::reserve(std::size_t nCount)
{
    std::size_t nSlots = 16;
    while (nSlots < 2 * nCount)
        nSlots *= 2;
    if (nSlots > m_vSlots.size())
        Rehash(nSlots);
}

std::size_t MeshReducer::EdgeItrMap::Home(std::uint64_t key) const
{
    // A 64-bit finaliser spreads neighbouring vertex pairs over the table.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    key *= 0xc4ceb9fe1a85ec53ull;
    key ^= key >> 33;
    return std::size_t(key) & (m_vSlots.size() - 1);
}

void MeshReducer::EdgeItrMap::Rehash(std::size_t nSlots)
{
    std::vector<Slot> vOld(nSlots, Slot{kEmptyKey, QueuePosition()});
    vOld.swap(m_vSlots);
    const std::size_t mask = m_vSlots.size() - 1;
    for (const Slot& s : vOld)
        if (s.key != kEmptyKey) {
            std::size_t i = Home(s.key);
            while (m_vSlots[i].key != kEmptyKey)
                i = (i + 1) & mask;
            m_vSlots[i] = s;
        }
}

MeshReducer::QueuePosition* MeshReducer::EdgeItrMap::find(std::uint64_t key)
{
    if (m_vSlots.empty())
        return nullptr;
    const std::size_t mask = m_vSlots.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        if (m_vSlots[i].key == key)
            return &m_vSlots[i].position;
        if (m_vSlots[i].key == kEmptyKey)
            return nullptr;
    }
}

bool MeshReducer::EdgeItrMap::emplace(std::uint64_t key, QueuePosition position)
{
    if (2 * (m_nSize + 1) > m_vSlots.size())
        Rehash(std::max<std::size_t>(16, 2 * m_vSlots.size()));
    const std::size_t mask = m_vSlots.size() - 1;
    std::size_t i = Home(key);
    for (; m_vSlots[i].key != kEmptyKey; i = (i + 1) & mask)
        if (m_vSlots[i].key == key)
            return false;
    m_vSlots[i] = Slot{key, position};
    ++m_nSize;
    return true;
}

std::size_t MeshReducer::EdgeItrMap::erase(std::uint64_t key)
{
    if (m_vSlots.empty())
        return 0;
    const std::size_t mask = m_vSlots.size() - 1;
    std::size_t i = Home(key);
    while (m_vSlots[i].key != key) {
        if (m_vSlots[i].key == kEmptyKey)
            return 0;
        i = (i + 1) & mask;
    }
    // Shift later members of the probe run back into the hole, so lookups
    // never need tombstones.
    for (std::size_t j = (i + 1) & mask; m_vSlots[j].key != kEmptyKey; j = (j + 1) & mask) {
        const std::size_t home = Home(m_vSlots[j].key);
        const bool bHomeInHole = i <= j ? (home <= i || home > j) : (home <= i && home > j);
        if (bHomeInHole) {
            m_vSlots[i] = m_vSlots[j];
            i = j;
        }
    }
    m_vSlots[i].key = kEmptyKey;
    --m_nSize;
    return 1;
}

MeshReducer::MeshReducer() = default;
MeshReducer::~MeshReducer() = default;

void MeshReducer::SetMesh(VFTriangleMesh* pMesh)
{
    m_pMesh = pMesh;
    m_vUVLayers.clear();
    m_bHaveUVLayers = false;
    m_nOutsideROITriangles = 0;
    m_bHaveROI = false;
}

void MeshReducer::AddUVLayer(UVLayerMesh* pLayer)
{
    m_vUVLayers.push_back(pLayer);
    m_bHaveUVLayers = true;
}

void MeshReducer::AddUVLayers(const std::vector<UVLayerMesh*>& vLayers)
{
    for (UVLayerMesh* p : vLayers)
        AddUVLayer(p);
}

void MeshReducer::SetROI(const std::set<unsigned>& vTriangles, bool bMarkTriangles)
{
    const unsigned nCount = m_pMesh->GetTriangleCount();
    const unsigned nInside = unsigned(vTriangles.size());
    m_nOutsideROITriangles = nCount > nInside ? nCount - nInside : 0;
    m_bHaveROI = nCount != nInside;
    m_LockedVertices.Resize(0);
    m_LockedVertices.Resize(m_pMesh->GetMaxVertexID());
    if (!m_bHaveROI)
        return;
    if (bMarkTriangles)
        m_pMesh->SetExcludedTriangles(&vTriangles);
    for (unsigned v = 0; v < m_pMesh->GetMaxVertexID(); ++v) {
        if (!m_pMesh->IsVertex(v))
            continue;
        IMesh::VertexIteration it;
        it.vID = v;
        m_pMesh->BeginVtxTriangles(it);
        for (unsigned t = m_pMesh->NextVtxTriangle(it); t != kInvalid; t = m_pMesh->NextVtxTriangle(it))
            if (m_pMesh->GetTriangleFlags(t) & VFTriangleMesh::kExcludedTriangleFlag) {
                m_LockedVertices.Set(v);
                break;
            }
    }
}

void MeshReducer::SetPreserveBoundaries(bool b) { m_bPreserveBoundaries = b; }
void MeshReducer::SetPreserveGroupBoundaries(bool b) { m_bPreserveGroupBoundaries = b; }
void MeshReducer::SetPreserveSharpEdges(bool b) { m_bPreserveSharpEdges = b; }
void MeshReducer::SetCostMode(int eMode) { m_eCostMode = eMode; }
void MeshReducer::SetChangeTracker(MeshChangeTracker* pTracker) { m_pChangeTracker = pTracker; }
void MeshReducer::SetEmitCollapseSignal(bool b) { m_bEmitCollapseSignal = b; }

void MeshReducer::SetVertex(unsigned vID, const float v[6])
{
    const Vector3f p(v[0], v[1], v[2]), n(v[3], v[4], v[5]);
    m_pMesh->SetVertex(vID, p, &n);
}

void MeshReducer::AddConstraint(const std::shared_ptr<RefinementConstraint>& pConstraint)
{
    if (pConstraint)
        m_vConstraints.push_back(pConstraint);
}

// ------------------------------------------------------------ element rules

bool MeshReducer::IsEdgeUnlocked(unsigned eID) const
{
    if (!m_bHaveROI)
        return true;
    unsigned ev[2];
    std::vector<unsigned> vTris;
    m_pMesh->GetEdgeVerticesAndTriangleList(eID, ev, vTris);
    for (unsigned t : vTris)
        if (m_pMesh->GetTriangleFlags(t) & VFTriangleMesh::kExcludedTriangleFlag)
            return false;
    return true;
}

bool MeshReducer::IsUnlockedVertex(unsigned vID) const
{
    return !(m_bHaveROI && vID < m_LockedVertices.Size() && m_LockedVertices.Test(vID));
}

bool MeshReducer::IsPinnedVertex(unsigned vID) const
{
    return (m_bPreserveBoundaries && m_pMesh->IsBoundaryVertex(vID)) || !IsUnlockedVertex(vID);
}

bool MeshReducer::IsPinnedTriangle(unsigned tID) const
{
    const unsigned* c = m_pMesh->GetTriangle(tID);
    if (m_bPreserveBoundaries)
        for (int j = 0; j < 3; ++j)
            if (m_pMesh->IsBoundaryEdge(c[j], c[(j + 1) % 3]))
                return true;
    if (!m_bHaveROI)
        return false;
    int nLocked = 0;
    for (int j = 0; j < 3; ++j)
        nLocked += IsUnlockedVertex(c[j]) ? 0 : 1;
    return nLocked >= 2;
}

bool MeshReducer::IsGroupBoundaryEdge(unsigned eID) const
{
    unsigned ev[2];
    std::vector<unsigned> vTris;
    m_pMesh->GetEdgeVerticesAndTriangleList(eID, ev, vTris);
    unsigned nGroup = kInvalid, nExtra = kInvalid;
    bool bFirst = true;
    for (unsigned t : vTris) {
        if (!m_pMesh->IsTriangle(t))
            continue;
        if (bFirst) {
            nGroup = m_pMesh->GetTriangleGroup(t);
            nExtra = m_pMesh->GetTriangleExtraID(t);
            bFirst = false;
        } else if (m_pMesh->GetTriangleGroup(t) != nGroup || m_pMesh->GetTriangleExtraID(t) != nExtra) {
            return true;
        }
    }
    return false;
}

bool MeshReducer::IsGroupBoundaryVertex(unsigned vID) const
{
    std::vector<unsigned> vEdges;
    m_pMesh->GetVtxEdges(vID, vEdges, false);
    for (unsigned e : vEdges)
        if (IsGroupBoundaryEdge(e))
            return true;
    return false;
}

bool MeshReducer::IsConstrainedVertex(unsigned vID) const
{
    for (const auto& c : m_vConstraints)
        if (c->IsConstrainedVertex(vID))
            return true;
    return false;
}

// ------------------------------------------------------------ costs and queue

void MeshReducer::InitializeQuadrics()
{
    m_vQuadrics.resize(m_pMesh->GetMaxVertexID(), VertexQuadric{{}, 0});
    std::vector<unsigned> vTris;
    for (unsigned v : m_pMesh->Vertices()) {
        VertexQuadric& q = m_vQuadrics[v];
        std::fill(std::begin(q.Q), std::end(q.Q), 0.0f);
        vTris.clear();
        m_pMesh->GetVtxTriangles(v, vTris, false);
        for (unsigned t : vTris) {
            Vector3d p[3];
            m_pMesh->GetTriVertices(t, p);
            Vector3d n = (p[1] - p[0]).Cross(p[2] - p[0]);
            const double len = n.Length();
            n = len > 0 ? n / len : Vector3d(0, 0, 0);
            if (std::fabs(n.Dot(n) - 1.0) > 1e-5)
                continue;
            const Vector3f p0 = PositionOf(*m_pMesh, m_pMesh->GetTriangle(t)[0]);
            const float plane[4] = {float(n.X()), float(n.Y()), float(n.Z()),
                                    float(-(n.X() * p0.X() + n.Y() * p0.Y() + n.Z() * p0.Z()))};
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    q.Q[r * 4 + c] += plane[r] * plane[c];
        }
    }
}

MeshReducer::EdgeCostEntry MeshReducer::ComputeEdgeCost(unsigned eID, int eMode) const
{
    unsigned ev[2];
    m_pMesh->GetEdgeV(eID, ev);
    EdgeCostEntry entry{};
    entry.nLowVertex = std::min(ev[0], ev[1]);
    entry.nHighVertex = std::max(ev[0], ev[1]);
    const Vector3f pLow = PositionOf(*m_pMesh, entry.nLowVertex), pHigh = PositionOf(*m_pMesh, entry.nHighVertex);
    entry.fLength = (pHigh - pLow).Length();
    entry.vMidpoint = (pHigh + pLow) * 0.5f;
    if (eMode == 1) {
        entry.fCost = entry.fLength;
        entry.nStamp = 0;
        return entry;
    }
    if (eMode != 0) {
        lgASSERT(false);
        entry.fCost = entry.fLength;
        return entry;
    }
    const VertexQuadric& a = m_vQuadrics[entry.nLowVertex];
    const VertexQuadric& b = m_vQuadrics[entry.nHighVertex];
    float Q[16];
    for (int k = 0; k < 16; ++k)
        Q[k] = a.Q[k] + b.Q[k];
    const float x = entry.vMidpoint.X(), y = entry.vMidpoint.Y(), z = entry.vMidpoint.Z();
    float cost = x * (Q[0] * x + Q[1] * y + Q[2] * z + Q[3]) + y * (Q[4] * x + Q[5] * y + Q[6] * z + Q[7]) +
                 z * (Q[8] * x + Q[9] * y + Q[10] * z + Q[11]) + (Q[12] * x + Q[13] * y + Q[14] * z + Q[15]);
    if (!(cost >= kZeroCost))
        cost = 0;
    entry.fCost = cost;
    entry.nStamp = std::uint32_t(a.nStamp + b.nStamp) >> 1;
    return entry;
}

void MeshReducer::InsertQueueEntry(const EdgeCostEntry& entry)
{
    const std::uint64_t key = EdgeKey(entry.nLowVertex, entry.nHighVertex);
    // An entry already queued for the edge is replaced, so the map keeps one
    // entry per queue entry.
    EraseQueueEntry(key);
    const auto insertpair = m_vQueue.insert(entry);
    lgASSERT(insertpair.second == true);
    if (insertpair.second)
        m_vEdgeItrMap2.emplace(key, insertpair.first);
}

void MeshReducer::EraseQueueEntry(std::uint64_t key)
{
    QueuePosition* pPosition = m_vEdgeItrMap2.find(key);
    if (!pPosition)
        return;
    m_vQueue.erase(*pPosition);
    m_vEdgeItrMap2.erase(key);
}

void MeshReducer::BuildQueue(int eMode)
{
    m_vQueue.clear();
    m_vEdgeItrMap2.clear();
    m_vEdgeItrMap2.reserve(m_pMesh->GetEdgeCount());
    for (unsigned e : m_pMesh->Edges())
        if (IsEdgeUnlocked(e))
            InsertQueueEntry(ComputeEdgeCost(e, eMode));
    m_nCollapseStamp = 1;
}

bool MeshReducer::CollapseNextEdge(int eMode, float fMaxCost)
{
    std::vector<unsigned> vRing0, vRing1, vRingKept;
    while (!m_vQueue.empty()) {
        lgASSERT(m_vEdgeItrMap2.size() == m_vQueue.size());
        const EdgeCostEntry entry = *m_vQueue.begin();
        m_vQueue.erase(m_vQueue.begin());
        if (m_vEdgeItrMap2.erase(EdgeKey(entry.nLowVertex, entry.nHighVertex)) == 0)
            lgASSERT(false);
        if (entry.fCost > fMaxCost)
            continue;
        const unsigned eID = m_pMesh->FindEdge(entry.nLowVertex, entry.nHighVertex);
        if (!m_pMesh->IsEdge(eID) || m_pMesh->IsNonManifold(eID) || !IsEdgeUnlocked(eID))
            continue;
        CollapseRequest request{};
        unsigned ev[2], et[2];
        m_pMesh->GetEdge(eID, ev, et);
        if (et[1] < et[0])
            std::swap(et[0], et[1]);
        request.eID = eID;
        request.vA = ev[0];
        request.vB = ev[1];
        request.tA = et[0];
        request.tB = et[1];
        if (m_bPreserveGroupBoundaries && IsGroupBoundaryEdge(eID))
            continue;
        const bool gA = m_bPreserveGroupBoundaries && IsGroupBoundaryVertex(ev[0]);
        const bool gB = m_bPreserveGroupBoundaries && IsGroupBoundaryVertex(ev[1]);
        const bool bA = m_bPreserveBoundaries && m_pMesh->IsBoundaryVertex(ev[0]);
        const bool bB = m_bPreserveBoundaries && m_pMesh->IsBoundaryVertex(ev[1]);
        if ((gA || bA) && (gB || bB))
            continue;
        if (m_bPreserveBoundaries && (et[0] == kInvalid || et[1] == kInvalid))
            continue;
        vRing0.clear();
        vRing1.clear();
        m_pMesh->GetVtxOneRing(ev[0], vRing0, false);
        m_pMesh->GetVtxOneRing(ev[1], vRing1, false);
        if (TryCollapseEdge(request) != Collapsed)
            continue;

        const unsigned kept = request.vKept, removed = request.vRemoved;
        if (eMode == 0 && kept < m_vQuadrics.size() && removed < m_vQuadrics.size()) {
            for (int k = 0; k < 16; ++k)
                m_vQuadrics[kept].Q[k] += m_vQuadrics[removed].Q[k];
            m_vQuadrics[kept].nStamp = m_nCollapseStamp++;
        }
        for (unsigned n : vRing0)
            EraseQueueEntry(EdgeKey(ev[0], n));
        for (unsigned n : vRing1)
            EraseQueueEntry(EdgeKey(ev[1], n));
        lgASSERT(m_vEdgeItrMap2.size() == m_vQueue.size());
        vRingKept.clear();
        m_pMesh->GetVtxOneRing(kept, vRingKept, false);
        for (unsigned n : vRingKept) {
            const unsigned e = m_pMesh->FindEdge(std::min(kept, n), std::max(kept, n));
            if (e == kInvalid)
                continue;
            InsertQueueEntry(ComputeEdgeCost(e, eMode));
            lgASSERT(m_vEdgeItrMap2.size() == m_vQueue.size());
        }
        return true;
    }
    return false;
}

// ------------------------------------------------------------ one collapse

void MeshReducer::ComputeCollapseTarget(unsigned v0, unsigned v1, Vector3f& vPosition, Vector3f& vNormal) const
{
    const bool b0 = m_pMesh->IsBoundaryVertex(v0), b1 = m_pMesh->IsBoundaryVertex(v1);
    unsigned vOwn = kInvalid;
    if (b0 != b1) {
        vOwn = b0 ? v0 : v1;
    } else if (!b0) {
        const bool g0 = IsGroupBoundaryVertex(v0), g1 = IsGroupBoundaryVertex(v1);
        if (g0 != g1)
            vOwn = g0 ? v0 : v1;
    }
    if (vOwn != kInvalid) {
        m_pMesh->GetVertex(vOwn, vPosition, &vNormal);
        return;
    }
    // The midpoint, normals blended and normalised.
    Vector3f p0, p1, n0, n1;
    m_pMesh->GetVertex(v0, p0, &n0);
    m_pMesh->GetVertex(v1, p1, &n1);
    vPosition = p0 * 0.5f + p1 * 0.5f;
    vNormal = n0 * 0.5f + n1 * 0.5f;
    const float len = vNormal.Length();
    vNormal = len > 1e-6f ? vNormal / len : Vector3f(0, 0, 0);
}

bool MeshReducer::CheckPinnedTriangleDistortion(unsigned a, unsigned b, const Vector3f& vTarget) const
{
    if (!IsPinnedVertex(b))
        return false;
    std::vector<unsigned> vTris;
    m_pMesh->GetVtxTriangles(a, vTris, false);
    for (unsigned t : vTris) {
        if (!IsPinnedTriangle(t))
            continue;
        const unsigned* c = m_pMesh->GetTriangle(t);
        Vector3f before[3], after[3];
        int nReplaced = 0;
        for (int j = 0; j < 3; ++j) {
            before[j] = PositionOf(*m_pMesh, c[j]);
            const bool bMoved = c[j] == a || c[j] == b;
            after[j] = bMoved ? vTarget : before[j];
            nReplaced += bMoved ? 1 : 0;
        }
        if (nReplaced != 1)
            continue;
        if (TriangleAspectRatio(after[0], after[1], after[2]) > 4.0f * TriangleAspectRatio(before[0], before[1], before[2]))
            return true;
        const Vector3f nBefore = m_pMesh->GetTriNormal(t);
        const Vector3f nAfter = TriangleUnitNormal(after[0], after[1], after[2]);
        if (nBefore.SquaredLength() >= 0.9f && (nAfter.SquaredLength() < 0.9f || nAfter.Dot(nBefore) < 0.707f))
            return true;
    }
    return false;
}

bool MeshReducer::CheckUVLayers(unsigned t0, unsigned t1, unsigned v0, unsigned v1) const
{
    for (const UVLayerMesh* pLayer : m_vUVLayers) {
        const bool bHas0 = pLayer->IsTriangle(t0), bHas1 = pLayer->IsTriangle(t1);
        if (!bHas0 && !bHas1)
            return false;
        if (bHas0 && bHas1 && pLayer->GetTriangleGroup(t0) != pLayer->GetTriangleGroup(t1))
            return true;
        if ((bHas0 && UVLayerMesh::IsUVSeamBridge(*m_pMesh, *pLayer, t0, v0, v1)) ||
            (bHas1 && UVLayerMesh::IsUVSeamBridge(*m_pMesh, *pLayer, t1, v0, v1)))
            return true;
        if (m_bCheckUVBoundaries) {
            unsigned a, b;
            if (!pLayer->FindSharedEdge(t0, t1, a, b) || pLayer->IsBoundaryEdge(a, b) || pLayer->IsBoundaryVertex(a) ||
                pLayer->IsBoundaryVertex(b))
                return true;
        }
    }
    return false;
}

MeshReducer::CollapseResult MeshReducer::TryCollapseEdge(CollapseRequest& request)
{
    const unsigned v0 = request.vA, v1 = request.vB;
    Vector3f vTarget, vTargetNormal;
    ComputeCollapseTarget(v0, v1, vTarget, vTargetNormal);
    if (MeshUtils::CollapseFlipsTriangle(*m_pMesh, v0, v1, vTarget) ||
        MeshUtils::CollapseFlipsTriangle(*m_pMesh, v1, v0, vTarget) ||
        CheckPinnedTriangleDistortion(v0, v1, vTarget) || CheckPinnedTriangleDistortion(v1, v0, vTarget))
        return RefusedGeometric;
    if (m_pChangeTracker) {
        if (v0 != kInvalid)
            m_pChangeTracker->SaveVertexOneRing(v0);
        if (v1 != kInvalid)
            m_pChangeTracker->SaveVertexOneRing(v1);
    }
    if (m_bPreserveBoundaries && (request.tA == kInvalid || request.tB == kInvalid))
        return RefusedPreserved;

    bool keepA = false, keepB = false;
    unsigned nForceKeepID = kInvalid;
    auto keep = [&](unsigned v) {
        (v == v0 ? keepA : keepB) = true;
        nForceKeepID = v;
    };
    auto placeAt = [&](unsigned v) { m_pMesh->GetVertex(v, vTarget, &vTargetNormal); };
    if (m_bPreserveGroupBoundaries) {
        const bool g0 = IsGroupBoundaryVertex(v0), g1 = IsGroupBoundaryVertex(v1);
        if (g0 != g1)
            keep(g0 ? v0 : v1);
    }
    if (m_bPreserveBoundaries) {
        if (m_pMesh->IsBoundaryVertex(v0))
            keep(v0);
        if (m_pMesh->IsBoundaryVertex(v1))
            keep(v1);
    }
    if (!IsUnlockedVertex(v0)) {
        keep(v0);
        placeAt(v0);
        if (m_pMesh->IsBoundaryVertex(v1) && !m_pMesh->IsBoundaryVertex(v0))
            keepB = true;
    }
    if (!IsUnlockedVertex(v1)) {
        keep(v1);
        placeAt(v1);
        if (m_pMesh->IsBoundaryVertex(v0) && !m_pMesh->IsBoundaryVertex(v1))
            keepA = true;
    }
    const bool c0 = IsConstrainedVertex(v0), c1 = IsConstrainedVertex(v1);
    // A constrained vertex that is kept also stays where it is, so the
    // constrained edges keep their shape.
    if (c0 && !c1) {
        keep(v0);
        placeAt(v0);
    } else if (c1 && !c0) {
        keep(v1);
        placeAt(v1);
    }
    if (keepA && keepB)
        return RefusedPreserved;

    EdgeCollapseInfo info;
    info.bAllowBoundary = m_bPreserveBoundaries ? 0 : 1;
    m_pMesh->GetEdgeCollapseInfo(request.eID, info, m_bPreserveGroupBoundaries, nForceKeepID);
    if ((m_bHaveUVLayers && CheckUVLayers(request.tA, request.tB, v0, v1)) ||
        !m_pMesh->CanCollapseEdge(request.eID, &info, !m_bPreserveBoundaries))
        return RefusedPreserved;
    std::vector<std::vector<unsigned>> vLayerEdges(m_vUVLayers.size());
    bool bLayersAgree = true;
    for (std::size_t i = 0; i < m_vUVLayers.size(); ++i)
        bLayersAgree = m_vUVLayers[i]->PrepareEdgeCollapse(info, vLayerEdges[i]) && bLayersAgree;
    if (!bLayersAgree)
        return RefusedPreserved;

    unsigned removed = kInvalid, kept = kInvalid;
    m_pMesh->CollapseEdge(request.eID, &removed, &kept, 0, &info);
    if (removed == kInvalid || kept == kInvalid)
        return RefusedPreserved;
    if (keepA || keepB) {
        const unsigned vKept = kept;
        lgASSERT(vKept == nForceKeepID);
    }
    for (std::size_t i = 0; i < m_vUVLayers.size(); ++i)
        m_vUVLayers[i]->CollapseUVEdges(info, vLayerEdges[i]);
    m_pMesh->SetVertex(kept, vTarget, &vTargetNormal);
    for (const auto& c : m_vConstraints)
        c->UpdateForCollapse(removed, kept);
    if (m_bEmitCollapseSignal)
        OnEdgeCollapsed(kept, removed);
    request.vKept = kept;
    request.vRemoved = removed;
    return Collapsed;
}

// ------------------------------------------------------------ reductions

void MeshReducer::ReduceToTriangleCount(unsigned nTarget, ProgressMonitor* pMonitor)
{
    const unsigned goal = nTarget + m_nOutsideROITriangles;
    if (goal >= m_pMesh->GetTriangleCount())
        return;
    if (!m_bHaveROI)
        m_pMesh->SetExcludedTriangles(nullptr);
    if (m_eCostMode == 0)
        InitializeQuadrics();
    BuildQueue(m_eCostMode);
    const unsigned start = m_pMesh->GetTriangleCount();
    int stalls = 0;
    while (m_pMesh->GetTriangleCount() > goal && stalls < kCountStallLimit) {
        const unsigned before = m_pMesh->GetTriangleCount();
        CollapseNextEdge(m_eCostMode, FLT_MAX);
        const unsigned now = m_pMesh->GetTriangleCount();
        if (pMonitor && (start - now) % 100 == 0) {
            if (pMonitor->IsCancelled())
                return;
            pMonitor->SetProgress(int(now), 0);
            pMonitor->SetProgress(int(float(start - now) / float(start - goal) * 1000.0f), 1000, "%1 tris");
        }
        stalls = before == now ? stalls + 1 : 0;
    }
}

void MeshReducer::ReduceToMaxError(float fMaxError, ProgressMonitor* pMonitor)
{
    if (m_eCostMode != 0)
        return;
    if (!m_bHaveROI)
        m_pMesh->SetExcludedTriangles(nullptr);
    InitializeQuadrics();
    BuildQueue(0);
    int stalls = 0;
    unsigned counter = 0;
    while (!m_vQueue.empty() && stalls < kErrorStallLimit) {
        if (m_vQueue.begin()->fCost > fMaxError)
            break;
        const unsigned before = m_pMesh->GetTriangleCount();
        CollapseNextEdge(0, FLT_MAX);
        const unsigned now = m_pMesh->GetTriangleCount();
        if (pMonitor) {
            const bool bReport = counter % 1000 == 0;
            ++counter;
            if (bReport && !m_vQueue.empty()) {
                pMonitor->SetProgress(int(now), 0);
                pMonitor->SetProgress(int(m_vQueue.begin()->fCost / fMaxError * 1000.0f), 1000, "%1 tris");
            }
        }
        stalls = before == now ? stalls + 1 : 0;
    }
}

void MeshReducer::ReduceToMinEdgeLength(float fMinLength, ProgressMonitor* pMonitor)
{
    lgASSERT(! m_bPreserveGroupBoundaries);
    lgASSERT(! m_bPreserveSharpEdges);
    if (!m_bHaveROI)
        m_pMesh->SetExcludedTriangles(nullptr);
    const unsigned total = m_pMesh->GetTriangleCount();
    const float fMinSqr = fMinLength * fMinLength;
    int attempts = 0;
    std::vector<std::uint64_t> vPairs;
    for (int round = 0;; ++round) {
        const unsigned start = m_pMesh->GetTriangleCount();
        int found = 0, collapsed = 0;
        vPairs.clear();
        for (unsigned e = 0; e < m_pMesh->GetMaxEdgeID(); ++e) {
            if (!m_pMesh->IsEdge(e))
                continue;
            unsigned ev[2];
            m_pMesh->GetEdgeV(e, ev);
            vPairs.push_back(EdgeKey(ev[0], ev[1]));
        }
        // Unique keys, so the order does not depend on how they are sorted.
        std::sort(vPairs.begin(), vPairs.end());
        for (std::uint64_t key : vPairs) {
            if (pMonitor && pMonitor->IsCancelled())
                return;
            const unsigned a = unsigned(key >> 32), b = unsigned(key & 0xFFFFFFFFu);
            const unsigned eID = m_pMesh->FindEdge(a, b);
            if (eID == kInvalid)
                continue;
            if (m_pMesh->IsNonManifold(eID)) {
                DebugPrintf("[MeshReducer::ReduceToMinEdgeLength] Skipping non-manifold edge\n");
                continue;
            }
            unsigned ev[2], et[2];
            m_pMesh->GetEdge(eID, ev, et);
            if (m_bPreserveBoundaries && (et[0] == kInvalid || et[1] == kInvalid))
                continue;
            if (!(fMinSqr > (PositionOf(*m_pMesh, ev[0]) - PositionOf(*m_pMesh, ev[1])).SquaredLength()))
                continue;
            ++found;
            if (et[1] < et[0])
                std::swap(et[0], et[1]);
            CollapseRequest request{eID, ev[0], ev[1], et[0], et[1], 1.0f, kInvalid, kInvalid};
            if (TryCollapseEdge(request) == Collapsed)
                ++collapsed;
            ++attempts;
            if ((attempts - 1) % 100 == 0 && pMonitor) {
                pMonitor->SetProgress(attempts, int(total));
                pMonitor->SetProgress(2 * attempts, int(total), "Collapsed %1 of %2");
            }
        }
        DebugPrintf("Found %d short edges - collapsed %d of them\n", found, collapsed);
        DebugPrintf("Round %d - reduced from %d to %d\n", round, int(start), int(m_pMesh->GetTriangleCount()));
        if (m_pMesh->GetTriangleCount() == start)
            break;
    }
}

} // namespace gsk
