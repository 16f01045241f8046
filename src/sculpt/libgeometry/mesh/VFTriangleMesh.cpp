#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"

#include "sculpt/libgeometry/mesh/IDMap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/VFTriangleMesh";

static_assert(sizeof(RefEntry<VFTriangleMesh::Vertex>) == 72, "vertex slot layout");
static_assert(sizeof(RefEntry<VFTriangleMesh::Triangle>) == 28, "triangle slot layout");
static_assert(sizeof(RefEntry<VFTriangleMesh::Edge>) == 40, "edge slot layout");
static_assert(sizeof(VFTriangleMesh::VertexData) == 80, "adjacency record layout");
static_assert(sizeof(IDListPool::Entry) == 16, "list node layout");
} // namespace

VFTriangleMesh::VFTriangleMesh() = default;

VFTriangleMesh::VFTriangleMesh(const VFTriangleMesh& other) : IMesh()
{
    Copy(other, false);
}

VFTriangleMesh& VFTriangleMesh::operator=(const VFTriangleMesh& other)
{
    if (this != &other)
        Copy(other, false);
    return *this;
}

VFTriangleMesh::~VFTriangleMesh() = default;

void VFTriangleMesh::GetVertex(unsigned vID, Vector3d& vPosition, Vector3d* pNormal) const
{
    const Vertex& v = m_vVertices[vID];
    vPosition = Vector3d(v.vPosition.X(), v.vPosition.Y(), v.vPosition.Z());
    if (pNormal)
        *pNormal = Vector3d(v.vNormal.X(), v.vNormal.Y(), v.vNormal.Z());
}

void VFTriangleMesh::GetVertex(unsigned vID, Vector3f& vPosition, Vector3f* pNormal) const
{
    const Vertex& v = m_vVertices[vID];
    vPosition = v.vPosition;
    if (pNormal)
        *pNormal = v.vNormal;
}

void VFTriangleMesh::GetTriVertices(unsigned tID, Vector3d vTri[3], Vector3d* pNormals) const
{
    const Triangle& t = m_vTriangles[tID];
    for (int j = 0; j < 3; ++j)
        GetVertex(t.nVertices[j], vTri[j], pNormals ? &pNormals[j] : nullptr);
}

void VFTriangleMesh::GetTriVertices(unsigned tID, Vector3f vTri[3], Vector3f* pNormals) const
{
    const Triangle& t = m_vTriangles[tID];
    for (int j = 0; j < 3; ++j)
        GetVertex(t.nVertices[j], vTri[j], pNormals ? &pNormals[j] : nullptr);
}

void VFTriangleMesh::GetTriangle(unsigned tID, unsigned vTri[3]) const
{
    const Triangle& t = m_vTriangles[tID];
    vTri[0] = t.nVertices[0];
    vTri[1] = t.nVertices[1];
    vTri[2] = t.nVertices[2];
}

void VFTriangleMesh::GetTriVertex(unsigned tID, int j, Vector3f& vPosition) const
{
    vPosition = m_vVertices[m_vTriangles[tID].nVertices[j]].vPosition;
}

void VFTriangleMesh::Clear(bool bKeepMemory)
{
    IMesh::Clear(bKeepMemory);
    m_vVertices.clear(bKeepMemory);
    m_vEdges.clear(bKeepMemory);
    m_edgeLinks.clear();
    if (!bKeepMemory)
        m_edgeLinks.shrink_to_fit();
    m_vTriangles.clear(bKeepMemory);
    m_vertexDataPool.clear();
    m_listPool.clear();
    m_nonManifoldEdges.clear();
    m_nNextGroupID = 1;
}

// ---------------------------------------------------------------- vertices

// A slot freed by a removal keeps its (empty) adjacency record; a vertex
// that takes the slot again reuses it, so edit sessions that remove and add
// vertices do not grow the record pool. Fresh slots take a pool record.
VFTriangleMesh::VertexData* VFTriangleMesh::AttachVertexData(unsigned vID, VertexData* pPrevious)
{
    VertexData* data = pPrevious ? pPrevious : m_vertexDataPool.allocate();
    if (pPrevious) {
        data->vTriangles.clear(m_listPool);
        data->vEdges.clear(m_listPool);
    } else {
        // Pool records are uninitialised or emptied when given back.
        data->vTriangles.reset();
        data->vEdges.reset();
    }
    m_vVertices[vID].pData = data;
    return data;
}

VFTriangleMesh::VertexData* VFTriangleMesh::FreeSlotData(unsigned vID) const
{
    if (vID >= m_vVertices.size() || m_vVertices.isValid(vID))
        return nullptr;
    return m_vVertices[vID].pData;
}

unsigned VFTriangleMesh::AppendVertex(const Vector3f& vPosition, const Vector3f* pNormal)
{
    lgASSERT_FATAL(! m_bInMultipleVertexInsert);
    Vertex v;
    v.vPosition = vPosition;
    v.vNormal = pNormal ? *pNormal : Vector3f(0, 0, 1);
    v.vUV = Vector2f(0, 0);
    v.vColor = Color4f(1, 1, 1, 1);
    v.pData = nullptr;
    v.nFlags = 0;
    VertexData* previous = FreeSlotData(m_vVertices.freeHead());
    const unsigned vID = m_vVertices.insert(v);
    AttachVertexData(vID, previous);
    m_vVertices[vID].nFlags &= ~kBoundaryVertexFlag;
    return vID;
}

unsigned VFTriangleMesh::AppendVertexFrom(unsigned vSourceID, const VFTriangleMesh& source)
{
    const Vertex& s = source.m_vVertices[vSourceID];
    const unsigned vID = AppendVertex(s.vPosition, &s.vNormal);
    Vertex& v = m_vVertices[vID];
    v.vUV = s.vUV;
    v.vColor = s.vColor;
    v.nFlags = s.nFlags & ~kBoundaryVertexFlag;
    return vID;
}

bool VFTriangleMesh::InsertVertexAtID(unsigned vID, const Vector3f& vPosition, const Vector3f* pNormal)
{
    if (IsVertex(vID)) {
        const unsigned nTris = GetTriangleCount(vID);
        lgASSERT_FATAL(nTris == 0);
        if (nTris != 0)
            return false;
    }
    Vertex v;
    v.vPosition = vPosition;
    v.vNormal = pNormal ? *pNormal : Vector3f(0, 0, 1);
    v.vUV = Vector2f(0, 0);
    v.vColor = Color4f(1, 1, 1, 1);
    VertexData* previous = FreeSlotData(vID);
    m_vVertices.insertAt(vID, v, m_bInMultipleVertexInsert);
    AttachVertexData(vID, previous);
    m_vVertices[vID].nFlags &= ~kBoundaryVertexFlag;
    return true;
}

void VFTriangleMesh::SetVertex(unsigned vID, const Vector3f& vPosition, const Vector3f* pNormal)
{
    Vertex& v = m_vVertices[vID];
    v.vPosition = vPosition;
    if (pNormal)
        v.vNormal = *pNormal;
}

Color4f VFTriangleMesh::GetVertexColor(unsigned vID) const
{
    lgASSERT(m_vVertices.isValid(vID));
    return m_vVertices[vID].vColor;
}

void VFTriangleMesh::SetVertexColor(unsigned vID, const Color4f& color)
{
    lgASSERT(m_vVertices.isValid(vID));
    m_vVertices[vID].vColor = color;
}

unsigned VFTriangleMesh::GetTriangleCount(unsigned vID) const
{
    const VertexData* data = m_vVertices[vID].pData;
    return data ? data->vTriangles.size() : 0;
}

unsigned VFTriangleMesh::GetVertexEdgeCount(unsigned vID) const
{
    const VertexData* data = m_vVertices[vID].pData;
    return data ? data->vEdges.size() : 0;
}

void VFTriangleMesh::IncrementVertexRef(unsigned vID)
{
    lgASSERT(m_vVertices.isValid(vID));
    m_vVertices.increment(vID);
}

void VFTriangleMesh::DecrementVertexRef(unsigned vID)
{
    lgASSERT(m_vVertices.isValid(vID));
    m_vVertices.decrement(vID);
    if (m_vVertices.refCount(vID) == 1)
        RemoveVertex(vID);
}

void VFTriangleMesh::RemoveVertex(unsigned vID)
{
    if (!IsVertex(vID))
        return;
    VertexData* data = m_vVertices[vID].pData;
    if (data && data->vTriangles.size() > 0) {
        while (IsVertex(vID) && m_vVertices[vID].pData->vTriangles.size() > 0)
            RemoveTriangle(m_vVertices[vID].pData->vTriangles.front());
    } else {
        if (m_vVertices.refCount(vID) != 1)
            lgRaiseDevelError();
        m_vVertices.remove(vID);
    }
    lgASSERT(! m_vVertices.isValid( vID ));
}

void VFTriangleMesh::Reserve(unsigned nVertices, unsigned nTriangles)
{
    lgASSERT(false);
    if (m_vVertices.size() < nVertices)
        m_vVertices.resize(nVertices);
    if (m_vTriangles.size() < nTriangles)
        m_vTriangles.resize(nTriangles);
}

void VFTriangleMesh::BeginMultipleVertexInsert()
{
    lgASSERT_FATAL(! m_bInMultipleVertexInsert);
    m_bInMultipleVertexInsert = true;
}

void VFTriangleMesh::EndMultipleVertexInsert()
{
    lgASSERT_FATAL(m_bInMultipleVertexInsert);
    m_bInMultipleVertexInsert = false;
    m_vVertices.rebuildFreeList();
}

void VFTriangleMesh::BeginMultipleTriangleInsert()
{
    lgASSERT(! m_bInMultipleTriangleInsert);
    m_bInMultipleTriangleInsert = true;
}

void VFTriangleMesh::EndMultipleTriangleInsert()
{
    lgASSERT(m_bInMultipleTriangleInsert);
    m_bInMultipleTriangleInsert = false;
    m_vTriangles.rebuildFreeList();
}

// ---------------------------------------------------------------- triangles

void VFTriangleMesh::LinkNewTriangle(unsigned tID, unsigned v1, unsigned v2, unsigned v3, const unsigned* pEdgeHints)
{
    const unsigned corners[3] = {v1, v2, v3};
    for (unsigned v : corners)
        m_vVertices.increment(v);
    for (unsigned v : corners)
        m_vVertices[v].pData->vTriangles.append(m_listPool, tID);
    AddTriangleToEdge(tID, v1, v2, pEdgeHints ? pEdgeHints[0] : InvalidID);
    AddTriangleToEdge(tID, v2, v3, pEdgeHints ? pEdgeHints[1] : InvalidID);
    AddTriangleToEdge(tID, v3, v1, pEdgeHints ? pEdgeHints[2] : InvalidID);
}

unsigned VFTriangleMesh::AppendTriangle(unsigned v1, unsigned v2, unsigned v3)
{
    return AppendTriangle(v1, v2, v3, 0, InvalidID);
}

unsigned VFTriangleMesh::AppendTriangle(unsigned v1, unsigned v2, unsigned v3, std::uint32_t nGroupID,
                                        unsigned nExtraID)
{
    lgASSERT(! m_bInMultipleTriangleInsert);
    lgASSERT(m_vVertices.isValid(v1) && m_vVertices.isValid(v2) && m_vVertices.isValid(v3));
    lgASSERT(v1 != v2 && v1 != v3 && v2 != v3);
    Triangle t;
    t.nVertices[0] = v1;
    t.nVertices[1] = v2;
    t.nVertices[2] = v3;
    t.nFlags = 0;
    t.nGroupID = nGroupID;
    t.nExtraID = nExtraID;
    const unsigned tID = m_vTriangles.insert(t);
    LinkNewTriangle(tID, v1, v2, v3);
    return tID;
}

bool VFTriangleMesh::InsertTriangleAtID(unsigned tAtID, unsigned v1, unsigned v2, unsigned v3)
{
    if (IsTriangle(tAtID))
        return false;
    lgASSERT(m_vVertices.isValid(v1) && m_vVertices.isValid(v2) && m_vVertices.isValid(v3));
    Triangle t;
    t.nVertices[0] = v1;
    t.nVertices[1] = v2;
    t.nVertices[2] = v3;
    const unsigned tNewID = m_vTriangles.insertAt(tAtID, t, m_bInMultipleTriangleInsert);
    lgASSERT(tNewID == tAtID);
    LinkNewTriangle(tNewID, v1, v2, v3);
    return true;
}

// eHint names an edge the caller saw between a and b a moment ago; it is
// used when it still joins them (an edge per vertex pair is unique), which
// spares the search in the rewiring of a triangle.
void VFTriangleMesh::AddTriangleToEdge(unsigned tID, unsigned a, unsigned b, unsigned eHint)
{
    if (a == b) {
        lgRaiseDevelError();
        return;
    }
    const unsigned lo = std::min(a, b);
    const unsigned hi = std::max(a, b);
    const bool hintHolds = eHint != InvalidID && m_vEdges.isValid(eHint) && m_vEdges[eHint].nVertices[0] == lo &&
                           m_vEdges[eHint].nVertices[1] == hi;
    const unsigned eID = hintHolds ? eHint : FindEdgeFast(lo, hi);
    if (eID == InvalidID) {
        Edge e;
        e.nVertices[0] = lo;
        e.nVertices[1] = hi;
        const unsigned newID = m_vEdges.insert(e);
        Edge& stored = m_vEdges[newID];
        stored.nTriangles.reset();
        stored.nTriangles.append(m_listPool, tID);
        m_vVertices[lo].pData->vEdges.append(m_listPool, newID);
        m_vVertices[hi].pData->vEdges.append(m_listPool, newID);
        SetEdgeLink(newID, lo, hi, 1);
        return;
    }
    Edge& e = m_vEdges[eID];
    if (e.nTriangles.size() >= 2) {
        if (m_bDeferNonManifoldEdges)
            m_nonManifoldCandidates.push_back(eID);
        else
            m_nonManifoldEdges.insert(eID);
    }
    e.nTriangles.append(m_listPool, tID);
    m_edgeLinks[eID].nTriangles = e.nTriangles.size();
}

void VFTriangleMesh::SetEdgeLink(unsigned eID, unsigned a, unsigned b, unsigned nTriangles)
{
    const EdgeLink link{a ^ b, nTriangles};
    if (eID == m_edgeLinks.size()) {
        m_edgeLinks.push_back(link);
        return;
    }
    if (eID > m_edgeLinks.size())
        m_edgeLinks.resize(std::size_t(eID) + 1);
    m_edgeLinks[eID] = link;
}

void VFTriangleMesh::DeferNonManifoldEdgeUpdates()
{
    m_bDeferNonManifoldEdges = true;
    m_nonManifoldCandidates.clear();
}

void VFTriangleMesh::ApplyNonManifoldEdgeUpdates()
{
    m_bDeferNonManifoldEdges = false;
    for (unsigned eID : m_nonManifoldCandidates) {
        if (IsEdge(eID) && m_vEdges[eID].nTriangles.size() > 2)
            m_nonManifoldEdges.insert(eID);
        else if (!m_nonManifoldEdges.empty())
            m_nonManifoldEdges.erase(eID);
    }
    m_nonManifoldCandidates.clear();
}

void VFTriangleMesh::RebuildEdgeLinks()
{
    m_edgeLinks.assign(m_vEdges.size(), EdgeLink{});
    for (unsigned eID : m_vEdges) {
        const Edge& e = m_vEdges[eID];
        m_edgeLinks[eID] = EdgeLink{e.nVertices[0] ^ e.nVertices[1], e.nTriangles.size()};
    }
}

bool VFTriangleMesh::RemoveTriangleFromEdge(unsigned tID, unsigned eID, unsigned a, unsigned b)
{
    if (a > b)
        std::swap(a, b);
    Edge& e = m_vEdges[eID];
    const unsigned old_size = e.nTriangles.size();
    lgASSERT(old_size != 0);
    if (old_size <= 1) {
        e.nTriangles.remove(m_listPool, tID);
        if (e.nTriangles.size() == old_size) {
            lgASSERT(false);
            return false;
        }
        if (m_bDeferNonManifoldEdges)
            m_nonManifoldCandidates.push_back(eID);
        else if (!m_nonManifoldEdges.empty() && m_nonManifoldEdges.erase(eID) != 0)
            lgASSERT(false);
        m_vVertices[a].pData->vEdges.remove(m_listPool, eID);
        m_vVertices[b].pData->vEdges.remove(m_listPool, eID);
        lgASSERT(m_vEdges.isValid(eID));
        e.nTriangles.clear(m_listPool);
        m_edgeLinks[eID].nTriangles = 0;
        m_vEdges.remove(eID);
        return true;
    }
    e.nTriangles.remove(m_listPool, tID);
    if (e.nTriangles.size() == old_size) {
        lgASSERT(false);
        return false;
    }
    m_edgeLinks[eID].nTriangles = e.nTriangles.size();
    if (e.nTriangles.size() == 2 && m_bDeferNonManifoldEdges) {
        m_nonManifoldCandidates.push_back(eID);
    } else if (e.nTriangles.size() == 2) {
        const std::size_t was_nonmanifold = m_nonManifoldEdges.erase(eID);
        lgASSERT(was_nonmanifold == 1);
    }
    return true;
}

bool VFTriangleMesh::RemoveTriangle(unsigned tID)
{
    if (!IsTriangle(tID))
        return false;
    const Triangle t = m_vTriangles[tID];
    lgASSERT(m_vVertices.isValid(t.nVertices[0]) && m_vVertices.isValid(t.nVertices[1]) && m_vVertices.isValid(t.nVertices[2]));
    for (unsigned v : t.nVertices) {
        m_vVertices[v].pData->vTriangles.remove(m_listPool, tID);
        m_vVertices.decrement(v);
    }
    for (int k = 0; k < 3; ++k) {
        const unsigned a = t.nVertices[k];
        const unsigned b = t.nVertices[(k + 1) % 3];
        if (a == b)
            continue;
        const unsigned eID = FindEdgeFast(a, b);
        if (IsEdge(eID))
            RemoveTriangleFromEdge(tID, eID, a, b);
    }
    for (unsigned v : t.nVertices)
        if (m_vVertices.isValid(v) && m_vVertices.refCount(v) == 1)
            RemoveVertex(v);
    m_vTriangles.remove(tID);
    return true;
}

// ---------------------------------------------------------------- edges

unsigned VFTriangleMesh::FindEdge(unsigned vA, unsigned vB) const
{
    if (vA == vB) {
        lgRaiseDevelError();
        return InvalidID;
    }
    if (vA > vB)
        std::swap(vA, vB);
    if (!IsVertex(vA) || !IsVertex(vB))
        return InvalidID;
    const VertexData* data = m_vVertices[vA].pData;
    if (!data)
        return InvalidID;
    // Every edge listed by vA ends at vA: it joins vA and vB exactly when
    // its other end is vB.
    const EdgeLink* links = m_edgeLinks.data();
    return FirstListedEdge(data->vEdges, [=](unsigned eID) { return (links[eID].nEndsXor ^ vA) == vB; });
}

void VFTriangleMesh::GetEdge(unsigned eID, unsigned vEdge[2]) const
{
    const Edge& e = m_vEdges[eID];
    vEdge[0] = e.nVertices[0];
    vEdge[1] = e.nVertices[1];
}

void VFTriangleMesh::GetEdge(unsigned eID, Vector3f vPos[2], Vector3f* pNormals) const
{
    const Edge& e = m_vEdges[eID];
    for (int j = 0; j < 2; ++j)
        GetVertex(e.nVertices[j], vPos[j], pNormals ? &pNormals[j] : nullptr);
}

void VFTriangleMesh::GetEdge(unsigned eID, unsigned vEdge[2], unsigned vTris[2]) const
{
    GetEdge(eID, vEdge);
    GetEdgeTriPair(eID, vTris);
}

void VFTriangleMesh::GetEdge(unsigned eID, unsigned vEdge[2], const PooledList<3>** ppTriangles) const
{
    GetEdge(eID, vEdge);
    *ppTriangles = &m_vEdges[eID].nTriangles;
}

void VFTriangleMesh::GetEdgeTriPair(unsigned eID, unsigned vTris[2]) const
{
    const Edge& e = m_vEdges[eID];
    lgASSERT(e.nTriangles.size() <= 2);
    vTris[0] = e.nTriangles.size() > 0 ? e.nTriangles.inlineValues[0] : InvalidID;
    vTris[1] = e.nTriangles.size() > 1 ? e.nTriangles.inlineValues[1] : InvalidID;
}

// ---------------------------------------------------------------- flag bits

bool VFTriangleMesh::ReserveVertexFlagBit(unsigned nBit)
{
    const std::uint32_t mask = 1u << (nBit % 32);
    const bool bSet = (m_nReservedVertexFlags & mask) != 0;
    if (bSet) {
        lgASSERT(!bSet);
        return false;
    }
    m_nReservedVertexFlags |= mask;
    return true;
}

void VFTriangleMesh::ReleaseVertexFlagBit(unsigned nBit)
{
    const std::uint32_t mask = 1u << (nBit % 32);
    const bool bSet = (m_nReservedVertexFlags & mask) != 0;
    lgASSERT(bSet);
    m_nReservedVertexFlags &= ~mask;
}

bool VFTriangleMesh::ReserveTriangleFlagBit(unsigned nBit)
{
    const std::uint32_t mask = 1u << (nBit % 32);
    const bool bSet = (m_nReservedTriangleFlags & mask) != 0;
    if (bSet) {
        lgASSERT(!bSet);
        return false;
    }
    m_nReservedTriangleFlags |= mask;
    return true;
}

void VFTriangleMesh::ReleaseTriangleFlagBit(unsigned nBit)
{
    const std::uint32_t mask = 1u << (nBit % 32);
    const bool bSet = (m_nReservedTriangleFlags & mask) != 0;
    lgASSERT(bSet);
    m_nReservedTriangleFlags &= ~mask;
}

void VFTriangleMesh::ClearVertexFlagBit(unsigned nBit)
{
    const std::uint32_t mask = 1u << (nBit % 32);
    for (unsigned vID : m_vVertices)
        m_vVertices[vID].nFlags &= ~mask;
}

void VFTriangleMesh::ClearTriangleFlagBit(unsigned nBit)
{
    const std::uint32_t mask = 1u << (nBit % 32);
    const bool bAllocated = (m_nReservedTriangleFlags & mask) != 0;
    lgASSERT(bAllocated);
    for (unsigned tID : m_vTriangles)
        m_vTriangles[tID].nFlags &= ~mask;
}

void VFTriangleMesh::GetTriangleSlotBits(unsigned nFirstID, unsigned nEndID, std::vector<std::uint32_t>& vUsedBits,
                                         std::vector<std::uint32_t>& vFreeBits) const
{
    const unsigned end = std::min(nEndID, GetMaxTriangleID());
    for (unsigned i = nFirstID; i < end; ++i) {
        std::vector<std::uint32_t>& words = m_vTriangles.isValid(i) ? vUsedBits : vFreeBits;
        words[i / 32] |= 1u << (i % 32);
    }
}

// ---------------------------------------------------------------- geometry

void VFTriangleMesh::GetBounds(Box3f& box) const
{
    EmptyBox3(box);
    for (unsigned vID : m_vVertices)
        BoxContain(box, m_vVertices[vID].vPosition);
}

Vector3f VFTriangleMesh::GetTriCentroid(unsigned tID) const
{
    Vector3f p[3];
    GetTriVertices(tID, p);
    return (p[0] + p[1] + p[2]) * 0.33333334f;
}

Vector3f VFTriangleMesh::GetTriNormal(unsigned tID) const
{
    Vector3f p[3];
    GetTriVertices(tID, p);
    return TriangleNormal(p[0], p[1], p[2]);
}

void VFTriangleMesh::ComputePerpFrame(const Vector3f& wIn, Vector3f& u, Vector3f& v, bool bIsUnit)
{
    Vector3f w = wIn;
    if (!bIsUnit)
        w.Normalize();
    if (std::fabs(w.X()) >= std::fabs(w.Y()) && std::fabs(w.X()) >= std::fabs(w.Z()))
        u = Vector3f(-w.Y(), w.X(), 0);
    else
        u = Vector3f(0, w.Z(), -w.Y());
    u.Normalize();
    v = w.Cross(u);
}

} // namespace gsk
