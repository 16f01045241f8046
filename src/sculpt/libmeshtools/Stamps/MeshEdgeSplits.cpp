#include "sculpt/libmeshtools/Stamps/MeshEdgeSplits.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/EdgeSplitInfo.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <array>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Stamps/InsertPolygon";
constexpr unsigned kInvalid = IMesh::InvalidID;

bool IsNonManifoldEdge(const VFTriangleMesh& mesh, unsigned eID)
{
    if (!mesh.IsEdge(eID))
        return false;
    std::vector<unsigned> vTris;
    mesh.GetEdgeTriangles(eID, vTris);
    return vTris.size() > 2;
}

// The UV of q in each linked layer, from the first of the edge's triangles
// the layer has; layers with neither stay unmarked.
struct LayerUVs {
    std::vector<bool> vMarked;
    std::vector<Vector2f> vUV;
};

LayerUVs InterpolateLayerUVs(const VFTriangleMesh& mesh, const std::vector<UVLayerMesh*>& vLayers, const Vector3f& q,
                             const unsigned tEdge[2])
{
    LayerUVs out;
    out.vMarked.assign(vLayers.size(), false);
    out.vUV.assign(vLayers.size(), Vector2f(0, 0));
    for (std::size_t k = 0; k < vLayers.size(); ++k) {
        for (int i = 0; i < 2; ++i) {
            const unsigned t = tEdge[i];
            if (t == kInvalid || !vLayers[k]->HasTriangleUVs(t) || !mesh.IsTriangle(t))
                continue;
            Vector3f vTri[3];
            mesh.GetTriVertices(t, vTri);
            float a, b, c;
            BarycentricCoords(vTri[0], vTri[1], vTri[2], q, a, b, c);
            Vector2f vUV[3];
            vLayers[k]->GetTriangleUVs(t, vUV);
            out.vUV[k] = a * vUV[0] + b * vUV[1] + c * vUV[2];
            out.vMarked[k] = true;
            break;
        }
    }
    return out;
}

// Places the new vertex and its layer vertices and re-files the split's
// triangles in the octree.
void FinishSplit(VFTriangleMesh& mesh, const std::vector<UVLayerMesh*>& vLayers, IMeshOctree* pOctree,
                 const EdgeSplitInfo& info, const std::vector<std::vector<unsigned>>& vLayerNewVertices,
                 const Vector3f& q, const Vector2f& uv, const LayerUVs& layerUVs)
{
    Vector3f vNormal;
    mesh.GetNormal(info.vNew, vNormal);
    mesh.SetVertex(info.vNew, q, &vNormal);
    mesh.SetVertexUV(info.vNew, uv);
    for (std::size_t k = 0; k < vLayers.size(); ++k) {
        if (!layerUVs.vMarked[k])
            continue;
        for (unsigned v : vLayerNewVertices[k])
            vLayers[k]->SetVertex(v, Vector3f(layerUVs.vUV[k].X(), layerUVs.vUV[k].Y(), 0));
    }
    if (pOctree) {
        std::vector<unsigned> vTris;
        for (unsigned t : info.origT)
            if (mesh.IsTriangle(t))
                vTris.push_back(t);
        for (unsigned t : info.newT)
            if (mesh.IsTriangle(t))
                vTris.push_back(t);
        pOctree->UpdateTriangles(vTris);
    }
}

// Splits the edge in the mesh and in every layer; vPerLayer receives each
// layer's split records (none, one, or two on a UV seam).
bool SplitEdgePerLayer(VFTriangleMesh& mesh, std::vector<UVLayerMesh*>& vLayers, unsigned eID, bool bAllowBoundary,
                       EdgeSplitInfo& info, std::vector<std::vector<EdgeSplitInfo>>& vPerLayer)
{
    vPerLayer.assign(vLayers.size(), {});
    if (IsNonManifoldEdge(mesh, eID)) {
        DebugPrintf("[SplitEdge]: Punting on non-manifold edge split\n");
        return false;
    }
    unsigned vEdge[2] = {kInvalid, kInvalid}, tEdge[2] = {kInvalid, kInvalid};
    if (mesh.IsEdge(eID))
        mesh.GetEdge(eID, vEdge, tEdge);
    std::vector<std::array<unsigned, 2>> vUVEdges(vLayers.size(), {kInvalid, kInvalid});
    std::vector<unsigned> vCounts(vLayers.size(), 0);
    for (std::size_t k = 0; k < vLayers.size(); ++k)
        vCounts[k] = vLayers[k]->GetUVEdges(tEdge[0], tEdge[1], vEdge[0], vEdge[1], vUVEdges[k].data());
    if (!mesh.SplitEdge(eID, &info, bAllowBoundary)) {
        DebugPrintf("[EDGE SPLIT FAILED! - was boundary %d\n", mesh.IsEdge(eID) && mesh.IsBoundaryEdge(eID) ? 1 : 0);
        return false;
    }
    for (std::size_t k = 0; k < vLayers.size(); ++k) {
        if (vCounts[k] == 0)
            continue;
        EdgeSplitInfo layerInfo[2];
        vLayers[k]->FollowEdgeSplit(info, vCounts[k], vUVEdges[k].data(), layerInfo);
        for (unsigned i = 0; i < vCounts[k] && i < 2; ++i)
            vPerLayer[k].push_back(layerInfo[i]);
    }
    return true;
}

bool SplitEdgeKeepingLayers(VFTriangleMesh& mesh, std::vector<UVLayerMesh*>& vLayers, unsigned eID,
                            EdgeSplitInfo& info, std::vector<std::vector<unsigned>>& vLayerNewVertices)
{
    std::vector<std::vector<EdgeSplitInfo>> vPerLayer;
    if (!SplitEdgePerLayer(mesh, vLayers, eID, true, info, vPerLayer))
        return false;
    vLayerNewVertices.assign(vLayers.size(), {});
    for (std::size_t k = 0; k < vLayers.size(); ++k)
        for (const EdgeSplitInfo& record : vPerLayer[k])
            vLayerNewVertices[k].push_back(record.vNew);
    return true;
}

} // namespace

bool SplitEdge(VFTriangleMesh& mesh, std::vector<UVLayerMesh*>& vLayers, unsigned eID, bool bAllowBoundary,
               EdgeSplitInfo* pInfo, std::vector<EdgeSplitInfo>* pLayerRecords)
{
    EdgeSplitInfo info;
    std::vector<std::vector<EdgeSplitInfo>> vPerLayer;
    if (!SplitEdgePerLayer(mesh, vLayers, eID, bAllowBoundary, info, vPerLayer))
        return false;
    if (pLayerRecords)
        for (const auto& vRecords : vPerLayer)
            pLayerRecords->insert(pLayerRecords->end(), vRecords.begin(), vRecords.end());
    if (pInfo)
        *pInfo = info;
    return true;
}

unsigned FaceSplitDegenerate(VFTriangleMesh& mesh, std::vector<UVLayerMesh*>& vLayers, IMeshOctree* pOctree,
                             unsigned tID, const Wm4::Vector2<float>& vPoint, const float bary[3])
{
    unsigned tri[3];
    mesh.GetTriangle(tID, tri);
    unsigned vA, vB, vOpposite;
    if (bary[0] < 0.001f)
        vA = tri[1], vB = tri[2], vOpposite = tri[0];
    else if (bary[1] < 0.001f)
        vA = tri[2], vB = tri[0], vOpposite = tri[1];
    else if (bary[2] < 0.001f)
        vA = tri[0], vB = tri[1], vOpposite = tri[2];
    else
        return kInvalid;
    const unsigned eID = mesh.FindEdge(vA, vB);
    if (IsNonManifoldEdge(mesh, eID)) {
        DebugPrintf("[FaceSplitDegenerate]: Punting on non-manifold edge split\n");
        return kInvalid;
    }
    if (!mesh.IsEdge(eID))
        return kInvalid;
    unsigned vEdge[2], tEdge[2];
    mesh.GetEdge(eID, vEdge, tEdge);
    const Vector2f uv0 = mesh.GetVertexUV(vEdge[0]), uv1 = mesh.GetVertexUV(vEdge[1]);
    const float fLength = (uv1 - uv0).Length();
    const float t = fLength > 0 ? std::clamp((vPoint - uv0).Length() / fLength, 0.0f, 1.0f) : 0.0f;
    Vector3f p0, p1;
    mesh.GetVertex(vEdge[0], p0);
    mesh.GetVertex(vEdge[1], p1);
    const Vector3f q = (1 - t) * p0 + t * p1;
    const Vector2f uv = (1 - t) * uv0 + t * uv1;
    const LayerUVs layerUVs = InterpolateLayerUVs(mesh, vLayers, q, tEdge);

    EdgeSplitInfo info;
    std::vector<std::vector<unsigned>> vLayerNewVertices;
    if (!SplitEdgeKeepingLayers(mesh, vLayers, eID, info, vLayerNewVertices))
        return kInvalid;
    FinishSplit(mesh, vLayers, pOctree, info, vLayerNewVertices, q, uv, layerUVs);
    const unsigned newVertID = info.vNew;
    lgASSERT(mesh.FindEdge( vOpposite, newVertID ) != kInvalid);
    return newVertID;
}

std::vector<unsigned> SplitEdgeChain(const std::vector<PolygonEdgeCrossing>& vCrossings, VFTriangleMesh& mesh,
                                     std::vector<UVLayerMesh*>& vLayers, std::vector<BoundaryCrossing>& vBoundary,
                                     IMeshOctree* pOctree)
{
    std::vector<unsigned> vNew;
    for (const PolygonEdgeCrossing& crossing : vCrossings) {
        const unsigned eID = mesh.FindEdge(crossing.vEdge[0], crossing.vEdge[1]);
        if (!mesh.IsEdge(eID))
            continue;
        const float t = crossing.fEdgeT;
        Vector3f p0, p1;
        mesh.GetVertex(crossing.vEdge[0], p0);
        mesh.GetVertex(crossing.vEdge[1], p1);
        const Vector3f q = (1 - t) * p0 + t * p1;
        const Vector2f uv = (1 - t) * mesh.GetVertexUV(crossing.vEdge[0]) + t * mesh.GetVertexUV(crossing.vEdge[1]);
        unsigned vEdge[2], tEdge[2];
        mesh.GetEdge(eID, vEdge, tEdge);
        const bool bBoundary = mesh.IsBoundaryEdge(eID);
        const LayerUVs layerUVs = InterpolateLayerUVs(mesh, vLayers, q, tEdge);

        EdgeSplitInfo info;
        std::vector<std::vector<unsigned>> vLayerNewVertices;
        if (!SplitEdgeKeepingLayers(mesh, vLayers, eID, info, vLayerNewVertices)) {
            DebugPrintf("WARNING: Edge split failed during polygon insertion\n");
            continue;
        }
        FinishSplit(mesh, vLayers, pOctree, info, vLayerNewVertices, q, uv, layerUVs);
        vNew.push_back(info.vNew);
        if (bBoundary && mesh.FindEdge(info.vNew, crossing.vEdge[0]) != kInvalid &&
            mesh.FindEdge(info.vNew, crossing.vEdge[1]) != kInvalid)
            vBoundary.push_back(BoundaryCrossing{{crossing.vEdge[0], crossing.vEdge[1]}, info.vNew, crossing.bLeavesMesh});
    }
    return vNew;
}

} // namespace gsk
