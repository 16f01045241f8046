// Read-only neighbourhood and adjacency queries of VFTriangleMesh: vertex
// walks, one-rings, boundary and group-border tests, triangle neighbours.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <set>
#include <utility>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/VFTriangleMesh";
}

// ---------------------------------------------------------------- walks

void VFTriangleMesh::BeginVertexTriangles(VertexIteration& it) const
{
    if (!IsVertex(it.vID)) {
        lgASSERT(false);
        it.cursor.Begin(nullptr);
        return;
    }
    const VertexData* data = m_vVertices[it.vID].pData;
    it.cursor.Begin(data ? &data->vTriangles : nullptr);
}

unsigned VFTriangleMesh::NextVertexTriangle(VertexIteration& it) const
{
    return it.cursor.Next();
}

void VFTriangleMesh::ReportInvalidEdgeWalk(VertexIteration& it) const
{
    lgASSERT(m_vVertices.isValid(it.vID));
    it.cursor.Begin(nullptr);
}

bool VFTriangleMesh::VisitVertexEdges(unsigned vID, IVertexEdgeVisitor& visitor) const
{
    visitor.Start(vID);
    const VertexData* data = m_vVertices[vID].pData;
    if (data)
        for (unsigned eID : data->vEdges)
            visitor.Visit(eID);
    return visitor.Finish();
}

// ---------------------------------------------------------------- one-rings

bool VFTriangleMesh::GetVtxTriangles(unsigned vID, std::vector<unsigned>& vTris, bool bOrdered) const
{
    if (bOrdered) {
        lgRaiseDevelError();
        return false;
    }
    vTris.clear();
    const VertexData* data = m_vVertices[vID].pData;
    if (!data)
        return false;
    vTris.assign(data->vTriangles.begin(), data->vTriangles.end());
    return true;
}

bool VFTriangleMesh::GetVtxOneRing(unsigned vID, std::vector<unsigned>& vRing, bool bOrdered, bool* pClosed) const
{
    if (bOrdered)
        return GetVtxOneRingOrdered(vID, vRing, pClosed);
    vRing.clear();
    VertexIteration it;
    it.vID = vID;
    BeginVertexEdges(it);
    for (unsigned n = NextVertexNeighbour(it); n != InvalidID; n = NextVertexNeighbour(it))
        vRing.push_back(n);
    return true;
}

bool VFTriangleMesh::GetVtxOneRingOrdered(unsigned vID, std::vector<unsigned>& vRing, bool* pClosed) const
{
    const VertexData* data = m_vVertices[vID].pData;
    std::set<unsigned> E;
    std::set<unsigned> B;
    if (data)
        for (unsigned eID : data->vEdges) {
            E.insert(eID);
            if (m_vEdges[eID].nTriangles.size() == 1)
                B.insert(eID);
        }
    if (B.size() != 0 && B.size() != 2) {
        lgDebugPrint("Vertex %d has %d boundary edges - cannot find proper one-ring\n", int(vID), int(B.size()));
        return false;
    }
    if (pClosed)
        *pClosed = B.empty();
    vRing.clear();
    if (E.empty())
        return true;

    unsigned eCur = B.empty() ? *E.begin() : *B.begin();
    auto otherEnd = [&](unsigned eID) {
        const Edge& e = m_vEdges[eID];
        return e.nVertices[0] == vID ? e.nVertices[1] : e.nVertices[0];
    };
    const unsigned first = otherEnd(eCur);
    vRing.push_back(first);
    E.erase(eCur);

    while (true) {
        const Edge& e = m_vEdges[eCur];
        const unsigned t0 = GetEdgeFirstTriangle(e);
        const unsigned t1 = GetEdgeSecondTriangle(e);
        const unsigned a = e.nVertices[0];
        const unsigned b = e.nVertices[1];
        auto corner = [&](unsigned t) -> unsigned {
            if (t == InvalidID)
                return InvalidID;
            for (unsigned c : m_vTriangles[t].nVertices)
                if (c != a && c != b)
                    return c;
            return InvalidID;
        };
        const unsigned c0 = corner(t0);
        const unsigned c1 = corner(t1);
        const unsigned prev = vRing.size() >= 2 ? vRing[vRing.size() - 2] : vRing.back();
        unsigned next;
        if (c0 == InvalidID) {
            if (c1 == InvalidID || c1 == prev)
                break;
            next = c1;
        } else if (c1 == InvalidID) {
            if (c0 == prev)
                break;
            next = c0;
        } else {
            next = (c0 != prev) ? c0 : c1;
        }
        if (next == first)
            break;
        const unsigned eNext = FindEdge(vID, next);
        if (eNext == InvalidID || E.count(eNext) == 0) {
            lgRaiseDevelError();
            break;
        }
        E.erase(eNext);
        vRing.push_back(next);
        eCur = eNext;
    }
    return true;
}

bool VFTriangleMesh::GetVtxEdges(unsigned vID, std::vector<unsigned>& vEdges, bool bOrdered, bool* pClosed) const
{
    if (bOrdered) {
        std::vector<unsigned> vOneRing;
        const bool bOK = GetVtxOneRingOrdered(vID, vOneRing, pClosed);
        vEdges.clear();
        for (unsigned n : vOneRing) {
            const unsigned eID = FindEdge(vID, n);
            lgASSERT(eID != InvalidID);
            vEdges.push_back(eID);
        }
        return bOK;
    }
    vEdges.clear();
    const VertexData* data = m_vVertices[vID].pData;
    if (!data)
        return false;
    vEdges.assign(data->vEdges.begin(), data->vEdges.end());
    return true;
}

void VFTriangleMesh::UpdateVertexBoundaryFlag(unsigned vID)
{
    lgASSERT(m_vVertices.isValid(vID));
    Vertex& v = m_vVertices[vID];
    v.nFlags &= ~kBoundaryVertexFlag;
    if (IsBoundaryVertex(vID))
        v.nFlags |= kBoundaryVertexFlag;
}

void VFTriangleMesh::UpdateAllVertexBoundaryFlags()
{
    for (unsigned vID : m_vVertices)
        UpdateVertexBoundaryFlag(vID);
}

void VFTriangleMesh::MergeVertices(unsigned vKeep, unsigned vDiscard)
{
    lgASSERT(IsVertex(vKeep) && IsVertex(vDiscard));
    std::vector<unsigned> tris;
    tris.reserve(16);
    if (IsVertex(vDiscard) && m_vVertices[vDiscard].pData)
        tris.assign(m_vVertices[vDiscard].pData->vTriangles.begin(), m_vVertices[vDiscard].pData->vTriangles.end());
    for (unsigned tID : tris) {
        unsigned c[3];
        GetTriangle(tID, c);
        bool changed = false;
        for (unsigned& v : c)
            if (v == vDiscard) {
                v = vKeep;
                changed = true;
            }
        if (changed)
            SetTriangle(tID, c[0], c[1], c[2]);
    }
    if (IsVertex(vDiscard) && GetTriangleCount(vDiscard) == 0)
        RemoveVertex(vDiscard);
    else
        lgRaiseDevelError();
}

bool VFTriangleMesh::WeldBoundaryEdges(unsigned a, unsigned b, unsigned c, unsigned d)
{
    if (a == c && b == d)
        return false;
    const unsigned e = FindEdge(a, b);
    const unsigned f = FindEdge(c, d);
    if (!IsEdge(e) || !IsEdge(f))
        return false;
    if (m_vEdges[e].nTriangles.size() >= 2 || m_vEdges[f].nTriangles.size() >= 2)
        return false;
    if (a != c)
        MergeVertices(a, c);
    if (b != d)
        MergeVertices(b, d);
    return true;
}

// ---------------------------------------------------------------- boundaries and groups

unsigned VFTriangleMesh::GetEdgeFirstTriangle(const Edge& e)
{
    return e.nTriangles.size() > 0 ? e.nTriangles.inlineValues[0] : InvalidID;
}

unsigned VFTriangleMesh::GetEdgeSecondTriangle(const Edge& e)
{
    return e.nTriangles.size() > 1 ? e.nTriangles.inlineValues[1] : InvalidID;
}

bool VFTriangleMesh::IsBoundaryVertex(unsigned vID) const
{
    const VertexData* data = m_vVertices[vID].pData;
    if (!data)
        return false;
    const EdgeLink* links = m_edgeLinks.data();
    return FirstListedEdge(data->vEdges, [=](unsigned eID) { return links[eID].nTriangles == 1; }) != InvalidID;
}

bool VFTriangleMesh::IsBoundaryManifoldVertex(unsigned vID) const
{
    const VertexData* data = m_vVertices[vID].pData;
    if (!data)
        return true;
    unsigned open = 0;
    for (unsigned eID : data->vEdges) {
        const Edge& e = m_vEdges[eID];
        unsigned valid = 0;
        for (unsigned t : e.nTriangles)
            if (IsTriangle(t))
                ++valid;
        if (valid < 2)
            ++open;
    }
    return open < 3;
}

bool VFTriangleMesh::IsBoundaryEdge(unsigned eID) const
{
    if (!IsEdge(eID)) {
        lgASSERT(m_vEdges.isValid(eID));
        return false;
    }
    return m_vEdges[eID].nTriangles.size() == 1;
}

bool VFTriangleMesh::IsBoundaryEdge(unsigned vA, unsigned vB) const
{
    const unsigned eID = FindEdge(vA, vB);
    return eID != InvalidID && IsBoundaryEdge(eID);
}

bool VFTriangleMesh::IsBoundaryTriangle(unsigned tID) const
{
    const Triangle& t = m_vTriangles[tID];
    for (int k = 0; k < 3; ++k) {
        const unsigned a = t.nVertices[k];
        const unsigned b = t.nVertices[(k + 1) % 3];
        if (a == b)
            continue;
        const unsigned eID = FindEdge(a, b);
        if (eID != InvalidID && m_vEdges[eID].nTriangles.size() == 1)
            return true;
    }
    return false;
}

bool VFTriangleMesh::IsIsolatedVertex(unsigned vID) const
{
    return GetVertexEdgeCount(vID) == 0;
}

bool VFTriangleMesh::IsGroupBoundaryVertex(unsigned vID) const
{
    const VertexData* data = m_vVertices[vID].pData;
    if (!data)
        return false;
    for (unsigned eID : data->vEdges) {
        const Edge& e = m_vEdges[eID];
        if (e.nTriangles.size() < 2)
            continue;
        const unsigned t0 = GetEdgeFirstTriangle(e);
        const unsigned t1 = GetEdgeSecondTriangle(e);
        if (IsTriangle(t0) && IsTriangle(t1) && m_vTriangles[t0].nGroupID != m_vTriangles[t1].nGroupID)
            return true;
    }
    return false;
}

bool VFTriangleMesh::IsGroupBoundaryEdge(unsigned eID) const
{
    if (!IsEdge(eID)) {
        lgASSERT(m_vEdges.isValid(eID));
        return false;
    }
    bool haveGroup = false;
    std::uint32_t group = 0;
    for (unsigned t : m_vEdges[eID].nTriangles) {
        if (!IsTriangle(t))
            continue;
        if (!haveGroup) {
            group = m_vTriangles[t].nGroupID;
            haveGroup = true;
        } else if (m_vTriangles[t].nGroupID != group) {
            return true;
        }
    }
    return false;
}

bool VFTriangleMesh::IsGroupBoundaryEdge(unsigned vA, unsigned vB) const
{
    const unsigned eID = FindEdge(vA, vB);
    return eID != InvalidID && IsGroupBoundaryEdge(eID);
}

bool VFTriangleMesh::HaveSameTriangleGroups(unsigned vA, unsigned vB) const
{
    auto groups = [this](unsigned vID) {
        std::set<std::pair<std::uint32_t, unsigned>> s;
        const VertexData* data = m_vVertices[vID].pData;
        if (data)
            for (unsigned t : data->vTriangles)
                s.emplace(m_vTriangles[t].nGroupID, m_vTriangles[t].nExtraID);
        return s;
    };
    return groups(vA) == groups(vB);
}

VFTriangleMesh::GroupBoundaryType VFTriangleMesh::GetVertexGroupBoundaryType(unsigned vID) const
{
    std::uint32_t groups[2];
    unsigned nGroups = 0;
    const VertexData* data = m_vVertices[vID].pData;
    if (data)
        for (unsigned t : data->vTriangles) {
            const std::uint32_t g = m_vTriangles[t].nGroupID;
            if (std::find(groups, groups + nGroups, g) != groups + nGroups)
                continue;
            if (nGroups == 2)
                return GroupBoundary_Corner;
            groups[nGroups++] = g;
        }
    return nGroups == 2 ? GroupBoundary_Edge : GroupBoundary_None;
}

bool VFTriangleMesh::IsCreaseEdge(unsigned eID, float fDotThreshold) const
{
    if (!IsEdge(eID)) {
        lgASSERT(m_vEdges.isValid(eID));
        return false;
    }
    const Edge& e = m_vEdges[eID];
    if (e.nTriangles.size() != 2)
        return false;
    const unsigned t0 = GetEdgeFirstTriangle(e);
    const unsigned t1 = GetEdgeSecondTriangle(e);
    if (!IsTriangle(t0) || !IsTriangle(t1))
        return false;
    return fDotThreshold > GetTriNormal(t0).Dot(GetTriNormal(t1));
}

// ---------------------------------------------------------------- triangles around triangles

void VFTriangleMesh::GetTriNeighbours(unsigned tID, unsigned vNbrs[3]) const
{
    const Triangle& t = m_vTriangles[tID];
    for (int k = 0; k < 3; ++k) {
        const unsigned a = t.nVertices[k];
        const unsigned b = t.nVertices[(k + 1) % 3];
        vNbrs[k] = InvalidID;
        const unsigned eID = a == b ? InvalidID : FindEdgeFast(a, b);
        if (eID == InvalidID) {
            const VertexData* data = m_vVertices[a].pData;
            if (data)
                for (unsigned other : data->vTriangles) {
                    if (other == tID)
                        continue;
                    const unsigned* c = m_vTriangles[other].nVertices;
                    const bool hasA = c[0] == a || c[1] == a || c[2] == a;
                    const bool hasB = c[0] == b || c[1] == b || c[2] == b;
                    if (hasA && hasB) {
                        vNbrs[k] = other;
                        break;
                    }
                }
            continue;
        }
        const Edge& e = m_vEdges[eID];
        const unsigned first = GetEdgeFirstTriangle(e);
        vNbrs[k] = first == tID ? GetEdgeSecondTriangle(e) : first;
    }
}

void VFTriangleMesh::GetTriNeighbourTris(unsigned tID, std::vector<unsigned>& vNbrs) const
{
    const Triangle& t = m_vTriangles[tID];
    for (int k = 0; k < 3; ++k) {
        const unsigned a = t.nVertices[k];
        const unsigned b = t.nVertices[(k + 1) % 3];
        if (a == b)
            continue;
        const unsigned eID = FindEdgeFast(a, b);
        if (eID == InvalidID)
            continue;
        for (unsigned inc_tID : m_vEdges[eID].nTriangles) {
            lgASSERT(inc_tID != InvalidID);
            if (inc_tID != tID)
                vNbrs.push_back(inc_tID);
        }
    }
}

void VFTriangleMesh::GetEdgeTriangles(unsigned eID, std::vector<unsigned>& vTris) const
{
    if (!IsEdge(eID))
        return;
    for (unsigned t : m_vEdges[eID].nTriangles)
        vTris.push_back(t);
}

std::vector<unsigned> VFTriangleMesh::EdgeTriangleVector(unsigned eID) const
{
    const PooledList<3>& list = m_vEdges[eID].nTriangles;
    return std::vector<unsigned>(list.begin(), list.end());
}

unsigned VFTriangleMesh::GetEdgeOpposingVertices(unsigned eID, unsigned vOpposing[2]) const
{
    vOpposing[0] = vOpposing[1] = InvalidID;
    const Edge& e = m_vEdges[eID];
    const unsigned tris[2] = {GetEdgeFirstTriangle(e), GetEdgeSecondTriangle(e)};
    unsigned n = 0;
    for (unsigned t : tris) {
        if (t == InvalidID)
            continue;
        for (unsigned c : m_vTriangles[t].nVertices)
            if (c != e.nVertices[0] && c != e.nVertices[1]) {
                vOpposing[n++] = c;
                break;
            }
    }
    return n;
}

unsigned VFTriangleMesh::GetOtherVertex(unsigned tID, unsigned vA, unsigned vB) const
{
    for (unsigned c : m_vTriangles[tID].nVertices)
        if (c != vA && c != vB)
            return c;
    lgASSERT(false);
    return InvalidID;
}

bool VFTriangleMesh::GetBoundaryEdgeVertices(unsigned eID, unsigned& a, unsigned& b) const
{
    const Edge& e = m_vEdges[eID];
    if (GetEdgeSecondTriangle(e) != InvalidID)
        return false;
    const unsigned t = GetEdgeFirstTriangle(e);
    if (t == InvalidID)
        return false;
    const unsigned* c = m_vTriangles[t].nVertices;
    for (int k = 0; k < 3; ++k) {
        const unsigned p = c[k];
        const unsigned q = c[(k + 1) % 3];
        if ((p == e.nVertices[0] && q == e.nVertices[1]) || (p == e.nVertices[1] && q == e.nVertices[0])) {
            a = p;
            b = q;
            return true;
        }
    }
    return false;
}

unsigned VFTriangleMesh::GetSharedEdges(unsigned tA, unsigned tB, unsigned vEdges[3]) const
{
    if (!IsTriangle(tA) || !IsTriangle(tB))
        return 0;
    unsigned n = 0;
    const unsigned* c = m_vTriangles[tA].nVertices;
    for (int k = 0; k < 3; ++k) {
        if (c[k] == c[(k + 1) % 3])
            continue;
        const unsigned eID = FindEdgeFast(c[k], c[(k + 1) % 3]);
        if (eID != InvalidID && m_vEdges[eID].nTriangles.contains(tB))
            vEdges[n++] = eID;
    }
    return n;
}

unsigned VFTriangleMesh::FindTriangle(unsigned vA, unsigned vB, unsigned vC) const
{
    const unsigned eID = FindEdge(vA, vB);
    if (eID == InvalidID)
        return InvalidID;
    for (unsigned t : m_vEdges[eID].nTriangles) {
        const unsigned* c = m_vTriangles[t].nVertices;
        const unsigned want[3] = {vA, vB, vC};
        bool all = true;
        for (unsigned w : want)
            all = all && (c[0] == w || c[1] == w || c[2] == w);
        if (all)
            return t;
    }
    return InvalidID;
}

bool VFTriangleMesh::IsConnected() const
{
    std::set<unsigned> S(m_vTriangles.begin(), m_vTriangles.end());
    if (S.empty())
        return false;
    std::set<unsigned> F{*S.begin()};
    S.erase(S.begin());
    while (!F.empty() && !S.empty()) {
        const unsigned t = *F.begin();
        F.erase(F.begin());
        unsigned nbrs[3];
        GetTriNeighbours(t, nbrs);
        for (unsigned n : nbrs)
            if (n != InvalidID && S.erase(n))
                F.insert(n);
    }
    return S.empty();
}

} // namespace gsk
