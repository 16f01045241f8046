#include "sculpt/libgeometry/mesh_processing/UVLayerMeshUtils.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/TriangleQueries.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/parameterization/PlanarParameterization.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/libgeometry/spatial/ITriangleFilter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/UVLayerMeshUtils";
constexpr unsigned kInvalid = IMesh::InvalidID;

bool ValidE(unsigned eID) { return eID != kInvalid; }

void RaiseNextGroup(VFTriangleMesh& mesh, std::uint32_t nGroup)
{
    if (mesh.GetNextGroupID() < nGroup + 1)
        mesh.SetNextGroupID(nGroup + 1);
}

// Accepts a triangle only when both the surface and the layer have it.
class UVFilter : public ITriangleFilter
{
public:
    UVFilter(const VFTriangleMesh& surface, const UVLayerMesh& layer) : m_surface(surface), m_layer(layer) {}
    bool AcceptTriangle(unsigned tID) const override { return m_surface.IsTriangle(tID) && m_layer.IsTriangle(tID); }

private:
    const VFTriangleMesh& m_surface;
    const UVLayerMesh& m_layer;
};

Vector2f Combine(const Vector2f uv[3], const double w[3])
{
    return Vector2f(float(w[0] * uv[0][0] + w[1] * uv[1][0] + w[2] * uv[2][0]),
                    float(w[0] * uv[0][1] + w[1] * uv[1][1] + w[2] * uv[2][1]));
}

void BarycentricOf(const Vector3f v[3], const Vector3f& p, double w[3])
{
    const Vector3d a(v[0][0], v[0][1], v[0][2]), b(v[1][0], v[1][1], v[1][2]), c(v[2][0], v[2][1], v[2][2]);
    BarycentricCoords(a, b, c, Vector3d(p[0], p[1], p[2]), w[0], w[1], w[2]);
}

std::atomic<bool> g_bSubMeshTiming{false};

// Prints one step's duration when timing is on.
class StepTimer
{
public:
    StepTimer() : m_start(std::chrono::steady_clock::now()) {}
    void Print(const char* pFormat)
    {
        if (g_bSubMeshTiming.load(std::memory_order_relaxed)) {
            const std::chrono::duration<double> d = std::chrono::steady_clock::now() - m_start;
            lgDebugPrint(pFormat, d.count());
        }
        m_start = std::chrono::steady_clock::now();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

} // namespace

void UVLayerMeshUtils::SetSubMeshTiming(bool bOn)
{
    g_bSubMeshTiming.store(bOn);
}

void UVLayerMeshUtils::GetSubMeshUV(const UVLayerMesh& source, UVLayerMesh& target,
                                    const std::vector<unsigned>& vTriangles, const IDMap& triangleMap,
                                    IDMap* pVertexMap)
{
    target.Clear(false);
    StepTimer timer;
    const unsigned nVertexSize = source.GetMaxVertexID();
    std::vector<bool> vMarked(nVertexSize, false);
    for (unsigned t : vTriangles)
        if (source.IsTriangle(t))
            for (int j = 0; j < 3; ++j)
                vMarked[source.GetTriangle(t)[j]] = true;
    timer.Print("UVLayerMeshUtils::GetSubMeshUV - make vert list - %f\n");
    IDMap localMap(nVertexSize > 1024 && vTriangles.size() < (source.GetMaxTriangleID() + 1) / 8);
    IDMap& vertexMap = pVertexMap ? *pVertexMap : localMap;
    vertexMap.Initialize(nVertexSize, nVertexSize);
    if (pVertexMap == nullptr)
        timer.Print("UVLayerMeshUtils::GetSubMeshUV - create local vertmap - %f\n");
    for (unsigned v = 0; v < nVertexSize; ++v)
        if (vMarked[v]) {
            const auto& rec = source.GetVertexRecord(v);
            vertexMap.SetMapping(v, target.AppendVertex(rec.vPosition, &rec.vNormal));
        }
    timer.Print("UVLayerMeshUtils::GetSubMeshUV - add verts - %f\n");
    for (unsigned t : vTriangles) {
        if (!source.IsTriangle(t))
            continue;
        const unsigned tNew = triangleMap.GetMapping(t);
        if (tNew == kInvalid)
            continue;
        const unsigned* p = source.GetTriangle(t);
        if (target.InsertTriangleAtID(tNew, vertexMap.GetMapping(p[0]), vertexMap.GetMapping(p[1]),
                                      vertexMap.GetMapping(p[2]))) {
            target.SetTriangleGroup(tNew, source.GetTriangleGroup(t));
            RaiseNextGroup(target, source.GetTriangleGroup(t));
        }
    }
    timer.Print("UVLayerMeshUtils::GetSubMeshUV - add tris - %f\n");
}

bool UVLayerMeshUtils::AppendVerticesFrom(VFTriangleMesh& target, const VFTriangleMesh& source,
                                          const std::vector<unsigned>& vVertices, std::vector<unsigned>& vNewIDs)
{
    bool bAny = false;
    for (unsigned v : vVertices)
        if (source.IsVertex(v)) {
            vNewIDs.push_back(target.AppendVertexFrom(v, source));
            bAny = true;
        }
    return bAny;
}

bool UVLayerMeshUtils::CopyUVTriangles(const UVLayerMesh& source, UVLayerMesh& target,
                                       const std::vector<unsigned>& vSourceTriangles,
                                       const std::vector<unsigned>& vTargetTriangles, IDMap* pVertexMap,
                                       bool bCopyGroups)
{
    if (vSourceTriangles.size() != vTargetTriangles.size())
        return false;
    std::vector<unsigned> vVertices, vNew;
    MeshIndexUtil::TrianglesToVertices(source, vSourceTriangles, vVertices);
    IDMap localMap;
    IDMap& vertexMap = pVertexMap ? *pVertexMap : localMap;
    vertexMap.Initialize(source.GetMaxVertexID(), std::uint64_t(target.GetMaxVertexID()) + vVertices.size());
    if (!AppendVerticesFrom(target, source, vVertices, vNew))
        return false;
    const std::size_t nCount = vVertices.size();
    lgASSERT(nCount == vNew.size());
    for (std::size_t i = 0; i < std::min(nCount, vNew.size()); ++i)
        vertexMap.SetMapping(vVertices[i], vNew[i]);
    bool bAnyMapped = false;
    for (std::size_t i = 0; i < vSourceTriangles.size(); ++i) {
        const unsigned t = vSourceTriangles[i];
        if (!source.IsTriangle(t))
            continue;
        const unsigned* p = source.GetTriangle(t);
        const unsigned v[3] = {vertexMap.GetMapping(p[0]), vertexMap.GetMapping(p[1]), vertexMap.GetMapping(p[2])};
        if (v[0] == kInvalid || v[1] == kInvalid || v[2] == kInvalid)
            continue;
        bAnyMapped = true;
        if (target.InsertTriangleAtID(vTargetTriangles[i], v[0], v[1], v[2]) && bCopyGroups) {
            target.SetTriangleGroup(vTargetTriangles[i], source.GetTriangleGroup(t));
            RaiseNextGroup(target, source.GetTriangleGroup(t));
        }
    }
    return bAnyMapped;
}

bool UVLayerMeshUtils::DetachTriangles(VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles)
{
    const std::set<unsigned> inside(vTriangles.begin(), vTriangles.end());
    std::map<unsigned, unsigned> duplicate;
    std::vector<unsigned> vVertexTris;
    for (unsigned t : vTriangles) {
        if (!mesh.IsTriangle(t))
            continue;
        for (int j = 0; j < 3; ++j) {
            const unsigned v = mesh.GetTriangle(t)[j];
            if (duplicate.count(v))
                continue;
            vVertexTris.clear();
            mesh.GetVtxTriangles(v, vVertexTris, false);
            const bool bShared = std::any_of(vVertexTris.begin(), vVertexTris.end(),
                                             [&](unsigned u) { return inside.count(u) == 0; });
            duplicate[v] = bShared ? mesh.AppendVertexFrom(v, mesh) : v;
        }
    }
    for (unsigned t : vTriangles) {
        if (!mesh.IsTriangle(t))
            continue;
        const unsigned* p = mesh.GetTriangle(t);
        const unsigned n[3] = {duplicate[p[0]], duplicate[p[1]], duplicate[p[2]]};
        if (n[0] != p[0] || n[1] != p[1] || n[2] != p[2])
            mesh.SetTriangle(t, n[0], n[1], n[2]);
    }
    return true;
}

bool UVLayerMeshUtils::ClosestPointUVCoordinates(const UVLayerMesh& layer, const VFTriangleMesh& surface,
                                                 IMeshOctree& octree, const Vector3f& vPoint, Vector2f& vUV)
{
    UVFilter filter(surface, layer);
    const ITriangleFilter* pPrevious = octree.GetTriangleFilter();
    octree.SetTriangleFilter(&filter);
    Vector3f vNearest;
    unsigned tID = kInvalid;
    const bool bFound = octree.FindNearestTriangle(vPoint, vNearest, tID);
    octree.SetTriangleFilter(pPrevious);
    if (!bFound)
        return false;
    Vector3f v[3];
    surface.GetTriVertices(tID, v);
    double w[3];
    BarycentricOf(v, vNearest, w);
    Vector2f uv[3];
    layer.GetTriangleUVs(tID, uv);
    vUV = Combine(uv, w);
    return true;
}

void UVLayerMeshUtils::FindUVAtPoint(const UVLayerMesh& layer, unsigned tStart, unsigned vUVVertex,
                                     const VFTriangleMesh& surface, const ITriangleCornerSource* pCorners,
                                     const Vector3f& vPoint, Vector2f& vUV)
{
    auto corners = [&](unsigned t, Vector3f v[3]) {
        if (pCorners)
            pCorners->GetTriangleCorners(t, v);
        else
            surface.GetTriVertices(t, v);
    };
    const double p[3] = {vPoint[0], vPoint[1], vPoint[2]};
    auto distance2 = [&](unsigned t) {
        Vector3f v[3];
        corners(t, v);
        const double a[3] = {v[0][0], v[0][1], v[0][2]}, b[3] = {v[1][0], v[1][1], v[1][2]},
                     c[3] = {v[2][0], v[2][1], v[2][2]};
        double closest[3], bary[3];
        return PointTriangleDistanceSquared(p, a, b, c, closest, bary);
    };
    unsigned tBest = tStart;
    double fBest = distance2(tStart);
    if (layer.IsVertex(vUVVertex)) {
        IMesh::VertexIteration it;
        it.vID = vUVVertex;
        layer.BeginVertexTriangles(it);
        for (unsigned t = layer.NextVertexTriangle(it); t != kInvalid; t = layer.NextVertexTriangle(it)) {
            const double d = distance2(t);
            if (d < fBest) {
                fBest = d;
                tBest = t;
            }
        }
    }
    Vector3f v[3];
    corners(tBest, v);
    double w[3];
    BarycentricOf(v, vPoint, w);
    Vector2f uv[3];
    layer.GetTriangleUVs(tBest, uv);
    vUV = Combine(uv, w);
}

namespace {

template <typename Range>
float AreaScale(const VFTriangleMesh& surface, const UVLayerMesh& layer, const Range& triangles)
{
    double fUV = 0, f3D = 0;
    for (unsigned t : triangles) {
        if (!layer.IsTriangle(t) || !surface.IsTriangle(t))
            continue;
        Vector3f u[3], s[3];
        layer.GetTriVertices(t, u);
        surface.GetTriVertices(t, s);
        fUV += TriangleArea(u[0], u[1], u[2]);
        f3D += TriangleArea(s[0], s[1], s[2]);
    }
    if (!std::isfinite(fUV) || !std::isfinite(f3D) || fUV == 0 || f3D == 0)
        return 1.0f;
    return float(std::sqrt(fUV / f3D));
}

} // namespace

float UVLayerMeshUtils::GetUVAreaScale(const VFTriangleMesh& surface, const UVLayerMesh& layer,
                                       const std::set<unsigned>& vTriangles)
{
    return AreaScale(surface, layer, vTriangles);
}

float UVLayerMeshUtils::GetUVAreaScale(const VFTriangleMesh& surface, const UVLayerMesh& layer, unsigned tBegin,
                                       unsigned tEnd)
{
    std::vector<unsigned> range;
    for (unsigned t = tBegin; t < tEnd; ++t)
        range.push_back(t);
    return AreaScale(surface, layer, range);
}

float UVLayerMeshUtils::GetUVAreaScale(const VFTriangleMesh& surface, const UVLayerMesh& layer)
{
    return AreaScale(surface, layer, surface.Triangles());
}

float UVLayerMeshUtils::GetBoundaryUVScale(const VFTriangleMesh& surface, const UVLayerMesh& layer,
                                           const std::vector<unsigned>& vLoop)
{
    double fUV = 0, f3D = 0;
    int nSum = 0;
    std::vector<unsigned> vTris;
    for (std::size_t i = 0; i < vLoop.size(); ++i) {
        const unsigned v0 = vLoop[i], v1 = vLoop[(i + 1) % vLoop.size()];
        const unsigned eID = surface.FindEdge(v0, v1);
        lgASSERT(ValidE(eID));
        if (!ValidE(eID))
            continue;
        vTris.clear();
        surface.GetEdgeTriangles(eID, vTris);
        for (unsigned t : vTris) {
            if (!layer.IsTriangle(t))
                continue;
            const unsigned* pTri = surface.GetTriangle(t);
            int i0 = -1, i1 = -1;
            for (int j = 0; j < 3; ++j) {
                if (pTri[j] == v0)
                    i0 = j;
                if (pTri[j] == v1)
                    i1 = j;
            }
            if (i1 < 0) {
                lgASSERT(pTri[2] == v1);
                continue;
            }
            if (i0 < 0)
                continue;
            const Vector3f d3 = surface.GetVertexRecord(v1).vPosition - surface.GetVertexRecord(v0).vPosition;
            const unsigned* pUV = layer.GetTriangle(t);
            const Vector3f du = layer.GetVertexRecord(pUV[i1]).vPosition - layer.GetVertexRecord(pUV[i0]).vPosition;
            f3D += d3.Length();
            fUV += du.Length();
            ++nSum;
        }
    }
    lgASSERT(nSum > 0);
    if (nSum == 0 || f3D == 0)
        return 1.0f;
    return float((fUV / nSum) / (f3D / nSum));
}

void UVLayerMeshUtils::SetTriangleGroups(VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                                         std::uint32_t nGroup)
{
    for (unsigned t : vTriangles)
        mesh.SetTriangleGroup(t, nGroup);
    RaiseNextGroup(mesh, nGroup);
}

void UVLayerMeshUtils::SetAllTriangleGroups(VFTriangleMesh& mesh, std::uint32_t nGroup)
{
    for (unsigned t : mesh.Triangles())
        mesh.SetTriangleGroup(t, nGroup);
    RaiseNextGroup(mesh, nGroup);
}

void UVLayerMeshUtils::GetTriangleGroups(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                                         std::vector<std::uint32_t>& vGroups)
{
    std::set<std::uint32_t> groups;
    for (unsigned t : vTriangles)
        groups.insert(mesh.GetTriangleGroup(t));
    vGroups.assign(groups.begin(), groups.end());
}

bool UVLayerMeshUtils::ComputeUVLayer(VFTriangleMesh& source, UVLayerMesh& target, std::uint32_t nGroup, int nMode)
{
    PlanarParameterization param;
    param.SetMethod(7);
    param.m_nBoundaryMode = 3;
    param.m_nOutputMode = nMode == 1 ? 1 : 2;
    param.SetMesh(&source);
    if (!param.Parameterize())
        return false;
    if (nMode == 1) {
        target.InitializeFromVertexUVs(source, nGroup);
        return true;
    }
    std::vector<Vector2f> vUVs(source.GetMaxVertexID(), Vector2f(0, 0));
    for (unsigned v : source.Vertices())
        param.GetUV(v, vUVs[v]);
    target.InitializeFromUVArray(source, vUVs, nGroup);
    return true;
}

void UVLayerMeshUtils::NormalizeToUnitSquare(UVLayerMesh& layer, bool bAlignToOrigin)
{
    Box3f box;
    layer.GetBounds(box);
    if (layer.GetVertexCount() == 0)
        return;
    const float cx = (box.Min[0] + box.Max[0]) / 2, cy = (box.Min[1] + box.Max[1]) / 2,
                cz = (box.Min[2] + box.Max[2]) / 2;
    const float fSize = std::max(box.Max[0] - box.Min[0], box.Max[1] - box.Min[1]);
    if (fSize > 0) {
        const float s = 1.0f / fSize;
        MeshUtils::ScalePositions(layer, Vector3f(s, s, s), Vector3f(cx, cy, cz));
    }
    MeshUtils::TranslatePositions(layer, Vector3f(0.5f - cx, 0.5f - cy, -cz));
    if (bAlignToOrigin) {
        layer.GetBounds(box);
        MeshUtils::TranslatePositions(layer, Vector3f(-box.Min[0], -box.Min[1], 0));
    }
}

} // namespace gsk
