// Repeating the surface's collapses, flips and splits on a UV layer. The
// surface's edit records apply to the layer as they stand, because the layer's
// triangles share the surface's IDs and corner order.
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/EdgeFlipInfo.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"

#include <algorithm>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/UVLayerMesh";

bool ValidE(unsigned eID) { return eID != IMesh::InvalidID; }

// Corner position of v in the triangle, or -1.
int CornerOf(const unsigned* pTri, unsigned v)
{
    for (int j = 0; j < 3; ++j)
        if (pTri[j] == v)
            return j;
    return -1;
}
} // namespace

unsigned UVLayerMesh::UVCornerEdge(unsigned tID, unsigned nCornerA, unsigned nCornerB) const
{
    if (nCornerA > 2 || nCornerB > 2)
        return InvalidID;
    const unsigned* pTri = GetTriangle(tID);
    return FindEdge(pTri[nCornerA], pTri[nCornerB]);
}

unsigned UVLayerMesh::GetUVEdges(unsigned t0, unsigned t1, unsigned a, unsigned b, unsigned uvEdges[2]) const
{
    uvEdges[0] = uvEdges[1] = InvalidID;
    if (m_pSurfaceMesh == nullptr)
        return 0;
    unsigned nCount = 0;
    for (unsigned t : {t0, t1}) {
        if (!IsTriangle(t) || !m_pSurfaceMesh->IsTriangle(t))
            continue;
        const unsigned* pSurf = m_pSurfaceMesh->GetTriangle(t);
        const int ia = CornerOf(pSurf, a), ib = CornerOf(pSurf, b);
        if (ia < 0 || ib < 0 || ia == ib)
            continue;
        const unsigned eID = UVCornerEdge(t, unsigned(ia), unsigned(ib));
        if (eID == InvalidID)
            continue;
        if (nCount == 0)
            uvEdges[nCount++] = eID;
        else if (nCount == 1 && eID != uvEdges[0])
            uvEdges[nCount++] = eID;
    }
    return nCount;
}

bool UVLayerMesh::FindSharedEdge(unsigned t0, unsigned t1, unsigned& vA, unsigned& vB) const
{
    if (!IsTriangle(t0) || !IsTriangle(t1))
        return false;
    const unsigned* p0 = GetTriangle(t0);
    const unsigned* p1 = GetTriangle(t1);
    for (int j = 0; j < 3; ++j) {
        const unsigned a = p0[j], b = p0[(j + 1) % 3];
        for (int k = 0; k < 3; ++k) {
            const unsigned c = p1[k], d = p1[(k + 1) % 3];
            if ((a == c && b == d) || (a == d && b == c)) {
                vA = std::min(a, b);
                vB = std::max(a, b);
                return true;
            }
        }
    }
    return false;
}

std::size_t UVLayerMesh::GetUVVertices(unsigned vSurface, std::set<unsigned>& vUVVertices) const
{
    if (m_pSurfaceMesh == nullptr || !m_pSurfaceMesh->IsVertex(vSurface))
        return vUVVertices.size();
    VertexIteration it;
    it.vID = vSurface;
    m_pSurfaceMesh->BeginVertexTriangles(it);
    for (unsigned t = m_pSurfaceMesh->NextVertexTriangle(it); t != InvalidID; t = m_pSurfaceMesh->NextVertexTriangle(it)) {
        if (!IsTriangle(t)) {
            vUVVertices.insert(InvalidID);
            continue;
        }
        const int j = CornerOf(m_pSurfaceMesh->GetTriangle(t), vSurface);
        vUVVertices.insert(j < 0 ? InvalidID : GetTriangle(t)[j]);
    }
    return vUVVertices.size();
}

bool UVLayerMesh::PrepareEdgeCollapse(const EdgeCollapseInfo& collapseInfo, std::vector<unsigned>& vUVEdges) const
{
    vUVEdges.clear();
    const auto& tris = collapseInfo.vIncidentTriangles;
    for (std::size_t i = 0; i + 1 < tris.size(); ++i)
        lgASSERT(collapseInfo.vIncidentTriangles[i] < collapseInfo.vIncidentTriangles[i+1]);
    const unsigned t0 = tris.size() > 0 ? tris[0] : InvalidID;
    const unsigned t1 = tris.size() > 1 ? tris[1] : InvalidID;
    const bool bHas0 = IsTriangle(t0), bHas1 = IsTriangle(t1);
    const bool bAllowBoundary = collapseInfo.bAllowBoundary != 0;
    if (!bHas0 && !bHas1)
        return true;

    unsigned eID = InvalidID;
    if (bHas0 && bHas1) {
        unsigned a, b;
        if (FindSharedEdge(t0, t1, a, b)) {
            eID = FindEdge(a, b);
            lgASSERT(ValidE(eID));
        } else {
            // A seam runs along the surface edge: both sides collapse.
            eID = UVCornerEdge(t0, collapseInfo.nKeep0, collapseInfo.nErase0);
            const unsigned eOtherEdgeID = UVCornerEdge(t1, collapseInfo.nKeep1, collapseInfo.nErase1);
            lgASSERT(ValidE(eID));
            lgASSERT(ValidE(eOtherEdgeID));
            if (!ValidE(eID) || !ValidE(eOtherEdgeID) || !CanCollapseEdge(eID, nullptr, bAllowBoundary) ||
                !CanCollapseEdge(eOtherEdgeID, nullptr, bAllowBoundary))
                return false;
            vUVEdges.push_back(eID);
            vUVEdges.push_back(eOtherEdgeID);
            return true;
        }
    } else if (bHas0) {
        eID = UVCornerEdge(t0, collapseInfo.nKeep0, collapseInfo.nErase0);
    } else {
        eID = UVCornerEdge(t1, collapseInfo.nKeep1, collapseInfo.nErase1);
    }
    if (!ValidE(eID) || !CanCollapseEdge(eID, nullptr, bAllowBoundary))
        return false;
    vUVEdges.push_back(eID);
    return true;
}

void UVLayerMesh::CollapseUVEdges(const EdgeCollapseInfo& collapseInfo, const std::vector<unsigned>& vUVEdges)
{
    for (unsigned eID : vUVEdges)
        if (IsEdge(eID))
            CollapseEdge(eID, nullptr, nullptr, collapseInfo.bAllowBoundary, &collapseInfo);
}

bool UVLayerMesh::FollowEdgeFlip(const EdgeFlipInfo& flipInfo)
{
    lgASSERT(IsTriangle( flipInfo.origT[0] ));
    lgASSERT(IsTriangle( flipInfo.origT[1] ));
    unsigned a, b;
    if (!FindSharedEdge(flipInfo.origT[0], flipInfo.origT[1], a, b))
        return false; // a seam in this layer: nothing to flip
    const unsigned eID = FindEdge(a, b);
    lgASSERT(ValidE(eID));
    return ValidE(eID) && FlipEdge(eID, nullptr);
}

bool UVLayerMesh::FollowEdgeSplit(const EdgeSplitInfo& splitInfo, unsigned nCount, const unsigned uvEdges[2],
                                  EdgeSplitInfo* pSplitInfo)
{
    const auto newT = [&](std::size_t i) { return i < splitInfo.newT.size() ? splitInfo.newT[i] : InvalidID; };
    const auto origT = [&](std::size_t i) { return i < splitInfo.origT.size() ? splitInfo.origT[i] : InvalidID; };
    // The surface's new triangle for the side the UV triangle stands for.
    const auto sideID = [&](unsigned tUV) { return tUV == origT(0) ? newT(0) : newT(1); };

    if (nCount == 0)
        return true;
    if (nCount == 1) {
        const unsigned eID = uvEdges[0];
        if (!IsEdge(eID))
            return false;
        if (splitInfo.origT.size() == 1) {
            const unsigned nNew = newT(0);
            const bool bOK = SplitEdge(eID, pSplitInfo, true, &nNew);
            if (pSplitInfo != nullptr) {
                // The layer's split must have made exactly the surface's one new triangle.
                const bool bSame = !pSplitInfo[0].newT.empty() && pSplitInfo[0].newT.back() == nNew;
                if (!bSame && lgAssertReport(lgAssertSourcePath, __LINE__,
                                             "splitInfo.newT[0] == pSplitInfo[0].newT[0] && "
                                             "pSplitInfo[0].newT[1] == IMesh::InvalidID"))
                    lgRaiseDevelError();
            }
            return bOK;
        }
        unsigned v[2], t[2];
        GetEdge(eID, v, t);
        if (t[1] != InvalidID && IsTriangle(t[1])) {
            const unsigned nNew[2] = {newT(0), newT(1)};
            return SplitEdge(eID, pSplitInfo, true, nNew);
        }
        const unsigned nNew = sideID(t[0]);
        return SplitEdge(eID, pSplitInfo, true, &nNew);
    }
    if (nCount == 2) {
        lgASSERT(IsBoundaryEdge(uvEdges[0]));
        lgASSERT(IsBoundaryEdge(uvEdges[1]));
        bool bAll = true;
        for (int k = 0; k < 2; ++k) {
            if (!IsEdge(uvEdges[k])) {
                bAll = false;
                continue;
            }
            unsigned v[2], t[2];
            GetEdge(uvEdges[k], v, t);
            const unsigned nNew = sideID(t[0]);
            bAll = SplitEdge(uvEdges[k], pSplitInfo ? &pSplitInfo[k] : nullptr, true, &nNew) && bAll;
        }
        return bAll;
    }
    lgASSERT(false);
    return false;
}

bool UVLayerMesh::IsUVSeamBridge(const VFTriangleMesh& surface, const UVLayerMesh& layer, unsigned t, unsigned a,
                                 unsigned b)
{
    if (!surface.IsTriangle(t) || !layer.IsTriangle(t))
        return false;
    const int ia = CornerOf(surface.GetTriangle(t), a), ib = CornerOf(surface.GetTriangle(t), b);
    if (ia < 0 || ib < 0)
        return false;
    const unsigned* pUV = layer.GetTriangle(t);
    const unsigned eID = layer.FindEdge(pUV[ia], pUV[ib]);
    if (eID != InvalidID && layer.IsBoundaryEdge(eID))
        return false;
    return layer.IsBoundaryVertex(pUV[ia]) && layer.IsBoundaryVertex(pUV[ib]);
}

bool UVLayerMesh::IsConsistentWithSurface() const
{
    if (m_pSurfaceMesh == nullptr)
        return false;
    const VFTriangleMesh& surface = *m_pSurfaceMesh;
    // 1: across a UV-connected surface edge both sides agree on the UV vertices.
    for (unsigned eID : surface.Edges()) {
        unsigned v[2], t[2];
        surface.GetEdge(eID, v, t);
        if (t[1] == InvalidID || !IsTriangle(t[0]) || !IsTriangle(t[1]))
            continue;
        unsigned a, b;
        if (!FindSharedEdge(t[0], t[1], a, b))
            continue;
        for (unsigned vs : {v[0], v[1]}) {
            const int i0 = CornerOf(surface.GetTriangle(t[0]), vs), i1 = CornerOf(surface.GetTriangle(t[1]), vs);
            if (i0 < 0 || i1 < 0 || GetTriangle(t[0])[i0] != GetTriangle(t[1])[i1])
                return false;
        }
    }
    std::vector<unsigned> vTris;
    for (unsigned tID : Triangles()) {
        // 4: every UV triangle stands for a surface triangle.
        if (!surface.IsTriangle(tID))
            return false;
        // 2: every edge of a UV triangle lists it.
        const unsigned* p = GetTriangle(tID);
        for (int j = 0; j < 3; ++j) {
            const unsigned eID = FindEdge(p[j], p[(j + 1) % 3]);
            if (eID == InvalidID)
                return false;
            vTris.clear();
            GetEdgeTriangles(eID, vTris);
            if (std::find(vTris.begin(), vTris.end(), tID) == vTris.end())
                return false;
        }
    }
    // 3: every triangle of a UV edge has that edge.
    for (unsigned eID : Edges()) {
        vTris.clear();
        GetEdgeTriangles(eID, vTris);
        for (unsigned tID : vTris) {
            if (!IsTriangle(tID))
                return false;
            const unsigned* p = GetTriangle(tID);
            bool bFound = false;
            for (int j = 0; j < 3; ++j)
                bFound = bFound || FindEdge(p[j], p[(j + 1) % 3]) == eID;
            if (!bFound)
                return false;
        }
    }
    // 5: a surface edge standing for two UV edges lies on a seam.
    for (unsigned eID : surface.Edges()) {
        unsigned v[2], t[2], uv[2];
        surface.GetEdge(eID, v, t);
        if (GetUVEdges(t[0], t[1], v[0], v[1], uv) == 2 && (!IsBoundaryEdge(uv[0]) || !IsBoundaryEdge(uv[1])))
            return false;
    }
    return true;
}

} // namespace gsk
