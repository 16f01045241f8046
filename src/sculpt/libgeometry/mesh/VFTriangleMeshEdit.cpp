// Local connectivity edits of VFTriangleMesh: rewiring a triangle, edge
// flips and splits, poking a triangle, joining boundary edges, reversing
// orientation. Each keeps the mesh invariants and keeps triangle IDs where
// it can, so callers can carry per-triangle data along.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cmath>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/VFTriangleMesh";

// Rotates a triangle's corners so that the middle one is not on the edge
// (a, b); the first is then the edge end that precedes it in winding order.
void rotateToOpposite(unsigned t[3], unsigned a, unsigned b)
{
    for (int k = 0; k < 3; ++k) {
        if (t[1] != a && t[1] != b)
            return;
        const unsigned x = t[0];
        t[0] = t[1];
        t[1] = t[2];
        t[2] = x;
    }
}
} // namespace

void VFTriangleMesh::DetachTriangle(unsigned tID)
{
    const Triangle& t = m_vTriangles[tID];
    unsigned edges[3];
    for (int k = 0; k < 3; ++k) {
        const unsigned a = t.nVertices[k];
        const unsigned b = t.nVertices[(k + 1) % 3];
        edges[k] = a == b ? InvalidID : FindEdgeFast(a, b);
    }
    DetachTriangle(tID, edges);
}

// Takes the triangle off its edges (found by the caller, InvalidID where
// there is none) and off its vertices' triangle lists.
void VFTriangleMesh::DetachTriangle(unsigned tID, const unsigned vEdges[3])
{
    const Triangle t = m_vTriangles[tID];
    for (int k = 0; k < 3; ++k)
        if (vEdges[k] != InvalidID)
            RemoveTriangleFromEdge(tID, vEdges[k], t.nVertices[k], t.nVertices[(k + 1) % 3]);
    for (unsigned v : t.nVertices)
        m_vVertices[v].pData->vTriangles.remove(m_listPool, tID);
}

bool VFTriangleMesh::SetTriangle(unsigned tID, unsigned v1, unsigned v2, unsigned v3)
{
    if (!IsTriangle(tID))
        return false;
    const Triangle old = m_vTriangles[tID];
    unsigned edges[3];
    for (int k = 0; k < 3; ++k) {
        const unsigned a = old.nVertices[k];
        const unsigned b = old.nVertices[(k + 1) % 3];
        edges[k] = a == b ? InvalidID : FindEdgeFast(a, b);
        if (a != b && edges[k] == InvalidID)
            return false;
    }
    DetachTriangle(tID, edges);
    for (unsigned v : old.nVertices)
        m_vVertices.decrement(v);
    Triangle& t = m_vTriangles[tID];
    t.nVertices[0] = v1;
    t.nVertices[1] = v2;
    t.nVertices[2] = v3;
    // A new side that was an old side may still have its edge.
    unsigned hints[3];
    for (int k = 0; k < 3; ++k) {
        const unsigned a = t.nVertices[k], b = t.nVertices[(k + 1) % 3];
        hints[k] = InvalidID;
        for (int j = 0; j < 3; ++j) {
            const unsigned c = old.nVertices[j], d = old.nVertices[(j + 1) % 3];
            if ((a == c && b == d) || (a == d && b == c))
                hints[k] = edges[j];
        }
    }
    LinkNewTriangle(tID, v1, v2, v3, hints);
    return true;
}

bool VFTriangleMesh::GetEdgeFlipInfo(unsigned eID, EdgeFlipInfo& info) const
{
    const Edge& e = m_vEdges[eID];
    info.vEdge[0] = e.nVertices[0];
    info.vEdge[1] = e.nVertices[1];
    if (e.nTriangles.size() != 2)
        return false;
    info.origT[0] = e.nTriangles.inlineValues[0];
    info.origT[1] = e.nTriangles.inlineValues[1];
    unsigned preceding[2];
    for (int i = 0; i < 2; ++i) {
        unsigned t[3];
        GetTriangle(info.origT[i], t);
        rotateToOpposite(t, info.vEdge[0], info.vEdge[1]);
        info.vOpposite[i] = t[1];
        preceding[i] = t[0];
    }
    if (preceding[0] == preceding[1])
        return false;
    return true;
}

bool VFTriangleMesh::GetEdgeFlipInfo(unsigned vA, unsigned vB, EdgeFlipInfo& info) const
{
    const unsigned eID = FindEdge(vA, vB);
    if (!IsEdge(eID))
        return false;
    return GetEdgeFlipInfo(eID, info);
}

bool VFTriangleMesh::FlipEdge(unsigned eID, EdgeFlipInfo* pInfo)
{
    EdgeFlipInfo local;
    if (!pInfo) {
        if (!GetEdgeFlipInfo(eID, local))
            return false;
        pInfo = &local;
    }
    const unsigned c = pInfo->vOpposite[0];
    const unsigned d = pInfo->vOpposite[1];
    if (c == d || FindEdge(c, d) != InvalidID)
        return false;
    unsigned t0[3];
    unsigned t1[3];
    GetTriangle(pInfo->origT[0], t0);
    GetTriangle(pInfo->origT[1], t1);
    rotateToOpposite(t0, pInfo->vEdge[0], pInfo->vEdge[1]);
    rotateToOpposite(t1, pInfo->vEdge[0], pInfo->vEdge[1]);
    const unsigned p0 = t0[0];
    const unsigned p1 = t1[0];

    DetachTriangle(pInfo->origT[0]);
    DetachTriangle(pInfo->origT[1]);
    Triangle& A = m_vTriangles[pInfo->origT[0]];
    A.nVertices[0] = p0;
    A.nVertices[1] = c;
    A.nVertices[2] = d;
    Triangle& B = m_vTriangles[pInfo->origT[1]];
    B.nVertices[0] = p1;
    B.nVertices[1] = d;
    B.nVertices[2] = c;
    // The two triangles keep their references to p0, p1, c and d through the
    // relinking; only the old edge ends lose one each and c, d gain one.
    for (unsigned tID : {pInfo->origT[0], pInfo->origT[1]}) {
        const Triangle& t = m_vTriangles[tID];
        for (unsigned v : t.nVertices)
            m_vVertices[v].pData->vTriangles.append(m_listPool, tID);
        AddTriangleToEdge(tID, t.nVertices[0], t.nVertices[1]);
        AddTriangleToEdge(tID, t.nVertices[1], t.nVertices[2]);
        AddTriangleToEdge(tID, t.nVertices[2], t.nVertices[0]);
    }
    m_vVertices.decrement(pInfo->vEdge[0]);
    m_vVertices.decrement(pInfo->vEdge[1]);
    m_vVertices.increment(c);
    m_vVertices.increment(d);
    pInfo->newT[0] = pInfo->origT[0];
    pInfo->newT[1] = pInfo->origT[1];
    return true;
}

bool VFTriangleMesh::FlipEdge(unsigned vA, unsigned vB, EdgeFlipInfo* pInfo)
{
    const unsigned eID = FindEdge(vA, vB);
    if (!IsEdge(eID))
        return false;
    return FlipEdge(eID, pInfo);
}

bool VFTriangleMesh::SplitEdge(unsigned vA, unsigned vB, EdgeSplitInfo* pInfo, bool bAllowBoundary,
                               const unsigned* pNewTriangleIDs)
{
    if (!IsVertex(vA) || !IsVertex(vB))
        return false;
    return SplitEdge(FindEdge(vA, vB), pInfo, bAllowBoundary, pNewTriangleIDs);
}

bool VFTriangleMesh::SplitEdge(unsigned eID, EdgeSplitInfo* pInfo, bool bAllowBoundary,
                               const unsigned* pNewTriangleIDs)
{
    if (!IsEdge(eID))
        return false;
    if (m_vEdges[eID].nTriangles.size() == 1 && !bAllowBoundary)
        return false;

    const unsigned a = m_vEdges[eID].nVertices[0];
    const unsigned b = m_vEdges[eID].nVertices[1];
    std::vector<unsigned> T = EdgeTriangleVector(eID);
    std::sort(T.begin(), T.end());
    if (pInfo) {
        pInfo->eID = eID;
        pInfo->vEdge[0] = a;
        pInfo->vEdge[1] = b;
        pInfo->origT = T;
    }
    const unsigned vNew = AppendVertex(Vector3f(0, 0, 0));
    if (pInfo)
        pInfo->vNew = vNew;

    for (std::size_t i = 0; i < T.size(); ++i) {
        const unsigned tID = T[i];
        lgASSERT(tID != IMesh::InvalidID);
        if (!IsTriangle(tID))
            continue;
        unsigned t[3];
        GetTriangle(tID, t);
        // (o, l, m): o off the edge, (l, m) the edge in this triangle's winding.
        for (int k = 0; k < 3 && (t[0] == a || t[0] == b); ++k) {
            const unsigned x = t[0];
            t[0] = t[1];
            t[1] = t[2];
            t[2] = x;
        }
        const unsigned o = t[0], l = t[1], m = t[2];
        const std::uint32_t group = m_vTriangles[tID].nGroupID;
        const unsigned extra = m_vTriangles[tID].nExtraID;
        SetTriangle(tID, o, l, vNew);
        unsigned tNew;
        if (pNewTriangleIDs) {
            tNew = pNewTriangleIDs[i];
            InsertTriangleAtID(tNew, o, vNew, m);
        } else {
            tNew = AppendTriangle(o, vNew, m);
        }
        m_vTriangles[tNew].nGroupID = group;
        m_vTriangles[tNew].nExtraID = extra;
        m_nNextGroupID = std::max(m_nNextGroupID, group + 1);
        if (pInfo)
            pInfo->newT.push_back(tNew);
    }

    const Vertex& A = m_vVertices[a];
    const Vertex& B = m_vVertices[b];
    Vertex& N = m_vVertices[vNew];
    N.vPosition = (A.vPosition + B.vPosition) * 0.5f;
    N.vNormal = A.vNormal + B.vNormal;
    N.vNormal.Normalize();
    N.vUV = (A.vUV + B.vUV) * 0.5f;
    for (int k = 0; k < 4; ++k)
        N.vColor[k] = (A.vColor[k] + B.vColor[k]) * 0.5f;
    if (T.size() == 1)
        N.nFlags |= kBoundaryVertexFlag;
    return true;
}

unsigned VFTriangleMesh::AppendInterpolatedVertex(unsigned e1, unsigned e2, float t)
{
    lgASSERT(IsVertex(e1) && IsVertex(e2));
    const unsigned vNew = AppendVertex(Vector3f(0, 0, 0));
    const Vertex& A = m_vVertices[e1];
    const Vertex& B = m_vVertices[e2];
    Vertex& N = m_vVertices[vNew];
    const float s = 1.0f - t;
    N.vPosition = A.vPosition * s + B.vPosition * t;
    N.vNormal = A.vNormal * s + B.vNormal * t;
    N.vNormal.Normalize();
    N.vUV = A.vUV * s + B.vUV * t;
    for (int k = 0; k < 4; ++k)
        N.vColor[k] = A.vColor[k] * s + B.vColor[k] * t;
    return vNew;
}

void VFTriangleMesh::PokeTriangle(unsigned tID, const float bary[3], const unsigned* pUseTriangleIDs,
                                  unsigned* pNewTriangleIDs)
{
    unsigned c[3];
    GetTriangle(tID, c);
    const Vertex& V0 = m_vVertices[c[0]];
    const Vertex& V1 = m_vVertices[c[1]];
    const Vertex& V2 = m_vVertices[c[2]];
    const Vector3f p = V0.vPosition * bary[0] + V1.vPosition * bary[1] + V2.vPosition * bary[2];
    const Vector2f uv = V0.vUV * bary[0] + V1.vUV * bary[1] + V2.vUV * bary[2];
    const unsigned vNew = AppendVertex(p);
    m_vVertices[vNew].vUV = uv;

    for (unsigned v : c)
        IncrementVertexRef(v);
    const std::uint32_t group = m_vTriangles[tID].nGroupID;
    RemoveTriangle(tID);
    for (int k = 0; k < 3; ++k) {
        unsigned tNew;
        if (pUseTriangleIDs) {
            tNew = pUseTriangleIDs[k];
            InsertTriangleAtID(tNew, vNew, c[k], c[(k + 1) % 3]);
        } else {
            tNew = AppendTriangle(vNew, c[k], c[(k + 1) % 3]);
        }
        if (pNewTriangleIDs)
            pNewTriangleIDs[k] = tNew;
        m_vTriangles[tNew].nGroupID = group;
        m_nNextGroupID = std::max(m_nNextGroupID, group + 1);
    }
    for (unsigned v : c)
        DecrementVertexRef(v);
}

bool VFTriangleMesh::JoinBoundaryEdges(unsigned a, unsigned b, unsigned c, unsigned d)
{
    if (a == InvalidID || b == InvalidID || c == InvalidID || d == InvalidID)
        return false;
    if (a == c && b == d)
        return false;
    const unsigned e1 = FindEdge(a, b);
    const unsigned e2 = FindEdge(c, d);
    if (!IsEdge(e1) || !IsEdge(e2))
        return false;
    if (m_vEdges[e1].nTriangles.size() > 1 || m_vEdges[e2].nTriangles.size() > 1)
        return false;
    unsigned r, u, v, t;
    if (!GetBoundaryEdgeVertices(e1, r, u) || !GetBoundaryEdgeVertices(e2, v, t))
        return false;
    if (r == t) {
        AppendTriangle(u, r, v);
    } else if (u == v) {
        AppendTriangle(u, r, t);
    } else {
        AppendTriangle(u, r, v);
        AppendTriangle(r, t, v);
    }
    return true;
}

void VFTriangleMesh::ReverseOrientation(bool bFlipNormals)
{
    for (unsigned tID : m_vTriangles)
        std::swap(m_vTriangles[tID].nVertices[1], m_vTriangles[tID].nVertices[2]);
    if (bFlipNormals)
        for (unsigned vID : m_vVertices) {
            Vector3f& n = m_vVertices[vID].vNormal;
            for (int k = 0; k < 3; ++k)
                n[k] = std::copysign(n[k], std::signbit(n[k]) ? 1.0f : -1.0f);
        }
}

void VFTriangleMesh::ReverseTriangle(unsigned tID)
{
    std::swap(m_vTriangles[tID].nVertices[1], m_vTriangles[tID].nVertices[2]);
}

} // namespace gsk
