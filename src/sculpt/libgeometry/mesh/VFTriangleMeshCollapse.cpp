// Edge collapse: one end of an edge (vErase) merges into the other (vKeep);
// the edge's triangles disappear and vErase's other triangles are re-pointed
// to vKeep. CanCollapseEdge decides first whether the surface stays
// manifold around the edge; CollapseEdge assumes it said yes.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cstdio>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/VFTriangleMesh";

bool hasCorner(const unsigned* c, unsigned v)
{
    return c[0] == v || c[1] == v || c[2] == v;
}

// Collapses run in tight loops (reduction, remeshing): their scratch lists
// live on the stack unless a vertex has an unusually high valence.
using IDScratch = boost::container::small_vector<unsigned, 16>;

template <typename List>
IDScratch sortedCopy(const List& list)
{
    IDScratch out(list.begin(), list.end());
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

bool VFTriangleMesh::IsFixedVertex(unsigned vID, bool bGroupAware) const
{
    return IsBoundaryVertex(vID) || (bGroupAware && IsGroupBoundaryVertex(vID));
}

void VFTriangleMesh::ChooseCollapseVertices(unsigned tLowest, unsigned eID, const EdgeCollapseInfo* pInfo,
                                            unsigned& vKeep, unsigned& vErase) const
{
    const Edge& e = m_vEdges[eID];
    const unsigned* c = m_vTriangles[tLowest].nVertices;
    if (pInfo) {
        vKeep = c[pInfo->nKeep0];
        vErase = c[pInfo->nErase0];
        return;
    }
    vKeep = InvalidID;
    for (int k = 0; k < 3 && vKeep == InvalidID; ++k)
        if (c[k] == e.nVertices[0] || c[k] == e.nVertices[1])
            vKeep = c[k];
    vErase = vKeep == e.nVertices[0] ? e.nVertices[1] : e.nVertices[0];
    if (IsBoundaryVertex(vErase) && !IsBoundaryVertex(vKeep))
        std::swap(vKeep, vErase);
}

bool VFTriangleMesh::CanCollapseEdge(unsigned eID, const EdgeCollapseInfo* pInfo, bool bAllowBoundary) const
{
    if (!IsEdge(eID))
        return false;
    const bool bBoundary = m_vEdges[eID].nTriangles.size() == 1;
    if (bBoundary && !bAllowBoundary)
        return false;
    const IDScratch T = sortedCopy(m_vEdges[eID].nTriangles);
    if (T.empty())
        return false;
    if (pInfo && (pInfo->nKeep0 > 2 || pInfo->nErase0 > 2))
        return false;
    if (bBoundary)
        return CanCollapseBoundaryEdge(eID);
    unsigned vKeep, vErase;
    ChooseCollapseVertices(T.front(), eID, pInfo, vKeep, vErase);
    return CanCollapseInteriorEdge(T.data(), T.size(), vKeep, vErase);
}

bool VFTriangleMesh::CanCollapseBoundaryEdge(unsigned eID) const
{
    const Edge& e = m_vEdges[eID];
    const unsigned a = e.nVertices[0];
    const unsigned b = e.nVertices[1];
    unsigned o = InvalidID;
    for (unsigned t : e.nTriangles)
        if (IsTriangle(t)) {
            o = GetOtherVertex(t, a, b);
            break;
        }
    std::vector<unsigned> ringA, ringB;
    GetVtxOneRing(a, ringA);
    GetVtxOneRing(b, ringB);
    if (ringA.size() == 2 && ringB.size() == 2)
        return false;
    for (unsigned n : ringA) {
        if (n == a || n == b || n == o)
            continue;
        if (std::find(ringB.begin(), ringB.end(), n) != ringB.end())
            return false;
    }
    return true;
}

bool VFTriangleMesh::CanCollapseInteriorEdge(const std::vector<unsigned>& vEdgeTriangles, unsigned vKeep,
                                             unsigned vErase) const
{
    return CanCollapseInteriorEdge(vEdgeTriangles.data(), vEdgeTriangles.size(), vKeep, vErase);
}

bool VFTriangleMesh::CanCollapseInteriorEdge(const unsigned* pTris, std::size_t nTris, unsigned vKeep,
                                             unsigned vErase) const
{
    if (IsBoundaryVertex(vKeep) && IsBoundaryVertex(vErase))
        return false;
    IDScratch opposite;
    for (std::size_t i = 0; i < nTris; ++i) {
        const unsigned tID = pTris[i];
        if (!IsTriangle(tID))
            continue;
        unsigned o = InvalidID;
        for (unsigned c : m_vTriangles[tID].nVertices)
            if (c != vKeep && c != vErase) {
                o = c;
                break;
            }
        if (o == InvalidID)
            lgASSERT(false);
        if (o == InvalidID || std::find(opposite.begin(), opposite.end(), o) != opposite.end()) {
            std::fputs("WARNING: Duplicate triangle found during collapse\n", stderr);
            return false;
        }
        opposite.push_back(o);
    }
    // An edge of vErase "has n as an end" exactly when n is a neighbour of
    // vErase (n is never vErase itself), so compare against its one-ring.
    IDScratch eraseRing;
    for (unsigned eE : m_vVertices[vErase].pData->vEdges)
        eraseRing.push_back(m_edgeLinks[eE].nEndsXor ^ vErase);
    const VertexData* keepData = m_vVertices[vKeep].pData;
    for (unsigned eK : keepData->vEdges) {
        const unsigned n = m_edgeLinks[eK].nEndsXor ^ vKeep;
        if (n == vErase || std::find(opposite.begin(), opposite.end(), n) != opposite.end())
            continue;
        if (std::find(eraseRing.begin(), eraseRing.end(), n) != eraseRing.end())
            return false;
    }
    return true;
}

void VFTriangleMesh::CollapseEdge(unsigned eID, unsigned* pErased, unsigned* pKept, int,
                                  const EdgeCollapseInfo* pInfo)
{
    if (!IsEdge(eID))
        return;
    if (m_vEdges[eID].nTriangles.size() == 1)
        CollapseBoundaryEdge(eID, pErased, pKept, pInfo);
    else
        CollapseInteriorEdge(eID, pErased, pKept, pInfo);
}

void VFTriangleMesh::MoveToEdgeMidpoint(unsigned vKeep, unsigned vErase)
{
    Vertex& K = m_vVertices[vKeep];
    const Vertex& E = m_vVertices[vErase];
    K.vPosition = (K.vPosition + E.vPosition) * 0.5f;
    K.vNormal = (K.vNormal + E.vNormal) * 0.5f;
    K.vNormal.Normalize();
    K.vUV = (K.vUV + E.vUV) * 0.5f;
    for (int k = 0; k < 4; ++k)
        K.vColor[k] = (K.vColor[k] + E.vColor[k]) * 0.5f;
}

void VFTriangleMesh::CollapseBoundaryEdge(unsigned eID, unsigned* pErased, unsigned* pKept,
                                          const EdgeCollapseInfo* pInfo)
{
    const Edge& e = m_vEdges[eID];
    unsigned vKeep = e.nVertices[0];
    unsigned vErase = e.nVertices[1];
    const IDScratch T = sortedCopy(e.nTriangles);
    if (pInfo) {
        const EdgeCollapseInfo* info = pInfo;
        lgASSERT(!((info->vIncidentTriangles.size() > 1) && (info->vIncidentTriangles[1] != IMesh::InvalidID)));
        const unsigned* c = m_vTriangles[T.front()].nVertices;
        if (pInfo->nKeep0 <= 2 && pInfo->nErase0 <= 2) {
            vKeep = c[pInfo->nKeep0];
            vErase = c[pInfo->nErase0];
        }
    }
    if (pErased)
        *pErased = vErase;
    if (pKept)
        *pKept = vKeep;

    unsigned tB = InvalidID;
    for (unsigned t : T)
        if (IsTriangle(t)) {
            tB = t;
            break;
        }
    if (tB == InvalidID)
        return;
    const unsigned vOther = GetOtherVertex(tB, vKeep, vErase);

    IDScratch moved;
    for (unsigned t : m_vVertices[vErase].pData->vTriangles)
        if (t != tB)
            moved.push_back(t);
    for (unsigned t : moved)
        if (hasCorner(m_vTriangles[t].nVertices, vKeep))
            return;

    MoveToEdgeMidpoint(vKeep, vErase);
    lgASSERT(m_vVertices.refCount(vErase) == int(GetTriangleCount(vErase))+1);
    IncrementVertexRef(vKeep);
    IncrementVertexRef(vOther);
    IncrementVertexRef(vErase);
    RemoveTriangle(tB);
    for (unsigned t : moved) {
        unsigned c[3];
        GetTriangle(t, c);
        for (unsigned& v : c)
            if (v == vErase)
                v = vKeep;
        const bool bOK = SetTriangle(t, c[0], c[1], c[2]);
        lgASSERT(bOK);
    }
    DecrementVertexRef(vErase);
    RemoveVertex(vErase);
    lgASSERT(! IsVertex(vErase));
    DecrementVertexRef(vKeep);
    DecrementVertexRef(vOther);

    const bool keepOK = !IsVertex(vKeep) || m_vVertices.refCount(vKeep) == int(GetTriangleCount(vKeep)) + 1;
    const bool otherOK = !IsVertex(vOther) || m_vVertices.refCount(vOther) == int(GetTriangleCount(vOther)) + 1;
    if (!keepOK || !otherOK) {
        lgDebugPrint("[CollapseBoundaryEdge] keep %d  erase %d  other %d\n", int(vKeep), int(vErase), int(vOther));
        lgDebugPrint("vKeep=%d is %d  tris %d ref %d\n", int(vKeep), int(IsVertex(vKeep)),
                     int(IsVertex(vKeep) ? GetTriangleCount(vKeep) : 0), m_vVertices.refCount(vKeep));
        lgDebugPrint("vOther=%d is %d  tris %d ref %d\n", int(vOther), int(IsVertex(vOther)),
                     int(IsVertex(vOther) ? GetTriangleCount(vOther) : 0), m_vVertices.refCount(vOther));
        lgASSERT(m_vVertices.refCount(vKeep) == int(GetTriangleCount(vKeep))+1);
        lgASSERT(m_vVertices.refCount(vOther) == int(GetTriangleCount(vOther))+1);
    }
}

void VFTriangleMesh::CollapseInteriorEdge(unsigned eID, unsigned* pErased, unsigned* pKept,
                                          const EdgeCollapseInfo* pInfo)
{
    const IDScratch vTrianglesToErase = sortedCopy(m_vEdges[eID].nTriangles);
    lgASSERT(vTrianglesToErase.size() > 0);
    if (vTrianglesToErase.empty())
        return;
    unsigned vKeep, vErase;
    if (pInfo && (pInfo->nKeep0 > 2 || pInfo->nErase0 > 2))
        return;
    ChooseCollapseVertices(vTrianglesToErase.front(), eID, pInfo, vKeep, vErase);
    if (pErased)
        *pErased = vErase;
    if (pKept)
        *pKept = vKeep;

    IDScratch moved;
    for (unsigned t : m_vVertices[vErase].pData->vTriangles)
        if (!std::binary_search(vTrianglesToErase.begin(), vTrianglesToErase.end(), t))
            moved.push_back(t);
    for (unsigned t : moved)
        if (hasCorner(m_vTriangles[t].nVertices, vKeep))
            return;

    const bool bKeepFixed = pInfo ? pInfo->bKeepFixed != 0 : IsBoundaryVertex(vKeep);
    if (!bKeepFixed)
        MoveToEdgeMidpoint(vKeep, vErase);
    lgASSERT(m_vVertices.refCount(vErase) == int(GetTriangleCount(vErase))+1);
    lgASSERT(IsVertex(vKeep));
    lgASSERT(IsVertex(vErase));
    // The non-manifold set is made current when this scope ends, whether
    // the rewiring finishes or an assertion stops it.
    struct NonManifoldUpdate {
        VFTriangleMesh& mesh;
        ~NonManifoldUpdate() { mesh.ApplyNonManifoldEdgeUpdates(); }
    };
    DeferNonManifoldEdgeUpdates();
    const NonManifoldUpdate update{*this};
    for (unsigned t : moved) {
        unsigned c[3];
        GetTriangle(t, c);
        for (unsigned& v : c)
            if (v == vErase)
                v = vKeep;
        const bool bOK = SetTriangle(t, c[0], c[1], c[2]);
        lgASSERT(bOK);
    }
    lgASSERT(IsVertex(vKeep));
    for (unsigned t : vTrianglesToErase)
        RemoveTriangle(t);
    lgASSERT(IsVertex(vKeep));
    lgASSERT(!IsVertex(vErase));
}

bool VFTriangleMesh::GetEdgeCollapseInfo(unsigned eID, EdgeCollapseInfo& info, bool bGroupAware,
                                         unsigned vKeepHint) const
{
    const Edge& e = m_vEdges[eID];
    unsigned tA = GetEdgeFirstTriangle(e);
    unsigned tB = GetEdgeSecondTriangle(e);
    if (tB != InvalidID && tB < tA)
        std::swap(tA, tB);
    unsigned vKeep = e.nVertices[0];
    if (tA != InvalidID) {
        const unsigned* c = m_vTriangles[tA].nVertices;
        for (int k = 0; k < 3; ++k)
            if (c[k] == e.nVertices[0] || c[k] == e.nVertices[1]) {
                vKeep = c[k];
                break;
            }
    }
    unsigned vErase = vKeep == e.nVertices[0] ? e.nVertices[1] : e.nVertices[0];
    if (vKeepHint != InvalidID && vKeepHint != vKeep)
        std::swap(vKeep, vErase);
    bool keepFixed = IsFixedVertex(vKeep, bGroupAware);
    bool eraseFixed = IsFixedVertex(vErase, bGroupAware);
    const bool exactlyOne = keepFixed != eraseFixed;
    if (eraseFixed && !keepFixed && vKeepHint == InvalidID) {
        std::swap(vKeep, vErase);
        std::swap(keepFixed, eraseFixed);
    }
    for (std::uint16_t i = 0; i < 3; ++i) {
        if (IsTriangle(tA)) {
            if (m_vTriangles[tA].nVertices[i] == vKeep)
                info.nKeep0 = i;
            if (m_vTriangles[tA].nVertices[i] == vErase)
                info.nErase0 = i;
        }
        if (IsTriangle(tB)) {
            if (m_vTriangles[tB].nVertices[i] == vKeep)
                info.nKeep1 = i;
            if (m_vTriangles[tB].nVertices[i] == vErase)
                info.nErase1 = i;
        }
    }
    info.bKeepFixed = keepFixed ? 1 : 0;
    info.vIncidentTriangles.push_back(tA);
    info.vIncidentTriangles.push_back(tB);
    return exactlyOne;
}

} // namespace gsk
