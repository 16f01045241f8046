// UV layer of a sliced mesh: copied source UV vertices are mapped once,
// cut points on UV edges are interpolated once per (lo, hi) UV edge.

#include "sculpt/libgeometry/mesh_processing/UVLayerMeshBuilder.h"

#include "sculpt/libgeometry/mesh/UVLayerMesh.h"

#include <algorithm>

namespace gsk {
namespace {

int CornerOf(const VFTriangleMesh& mesh, unsigned t, unsigned v)
{
    const unsigned* corners = mesh.GetTriangle(t);
    for (int i = 0; i < 3; ++i) {
        if (corners[i] == v)
            return i;
    }
    return -1;
}

// Corner of a cut edge's end; an end that is no corner falls back to 2.
int CutCorner(const VFTriangleMesh& mesh, unsigned t, unsigned v)
{
    const int corner = CornerOf(mesh, t, v);
    return corner < 0 ? 2 : corner;
}

} // namespace

void UVLayerMeshBuilder::Initialize(UVLayerMesh* pTarget, VFTriangleMesh* /*pTargetMesh*/)
{
    m_pTarget = pTarget;
    m_VertexMap = IDMap(true);
}

unsigned UVLayerMeshBuilder::MapLayerVertex(const UVLayerMesh& sourceLayer, unsigned u)
{
    const unsigned mapped = m_VertexMap.GetMapping(u);
    if (mapped != IMesh::InvalidID)
        return mapped;
    const unsigned vNew = m_pTarget->AppendVertexFrom(u, sourceLayer);
    m_VertexMap.SetMapping(u, vNew);
    return vNew;
}

unsigned UVLayerMeshBuilder::CornerVertex(const VFTriangleMesh& sourceMesh, const UVLayerMesh& sourceLayer,
                                          unsigned tSource, unsigned v)
{
    const int corner = CornerOf(sourceMesh, tSource, v);
    if (corner < 0)
        return IMesh::InvalidID;
    return MapLayerVertex(sourceLayer, sourceLayer.GetTriangle(tSource)[corner]);
}

unsigned UVLayerMeshBuilder::CutVertex(const VFTriangleMesh& sourceMesh, const UVLayerMesh& sourceLayer,
                                       unsigned tSource, unsigned a, unsigned b, double t)
{
    const unsigned* layerCorners = sourceLayer.GetTriangle(tSource);
    const unsigned ua = layerCorners[CutCorner(sourceMesh, tSource, a)];
    const unsigned ub = layerCorners[CutCorner(sourceMesh, tSource, b)];
    const auto key = std::make_pair(std::min(ua, ub), std::max(ua, ub));
    auto found = m_SplitVertices.find(key);
    if (found != m_SplitVertices.end())
        return found->second;
    const float w = float(std::clamp(t, 0.0, 1.0));
    Vector3f pa, pb;
    sourceLayer.GetVertex(ua, pa);
    sourceLayer.GetVertex(ub, pb);
    const unsigned vNew = m_pTarget->AppendVertex(pa * (1.0f - w) + pb * w);
    m_SplitVertices[key] = vNew;
    return vNew;
}

void UVLayerMeshBuilder::InsertWithGroup(const UVLayerMesh& sourceLayer, unsigned tSource, unsigned tNew,
                                         unsigned v0, unsigned v1, unsigned v2)
{
    m_pTarget->InsertTriangleAtID(tNew, v0, v1, v2);
    if (m_pTarget->IsTriangle(tNew))
        m_pTarget->SetTriangleGroup(tNew, sourceLayer.GetTriangleGroup(tSource));
}

void UVLayerMeshBuilder::CopyTriangle(const UVLayerMesh& sourceLayer, unsigned tSource, unsigned tNew)
{
    if (!sourceLayer.IsTriangle(tSource))
        return;
    const unsigned* corners = sourceLayer.GetTriangle(tSource);
    const unsigned v0 = MapLayerVertex(sourceLayer, corners[0]);
    const unsigned v1 = MapLayerVertex(sourceLayer, corners[1]);
    const unsigned v2 = MapLayerVertex(sourceLayer, corners[2]);
    InsertWithGroup(sourceLayer, tSource, tNew, v0, v1, v2);
}

void UVLayerMeshBuilder::AddOneSplitTriangle(const VFTriangleMesh& sourceMesh, const UVLayerMesh& sourceLayer,
                                             unsigned tSource, unsigned vA, unsigned vB, unsigned e0, unsigned e1,
                                             double t, unsigned tNew)
{
    if (!sourceLayer.IsTriangle(tSource))
        return;
    const unsigned h = CornerVertex(sourceMesh, sourceLayer, tSource, vA);
    const unsigned l = CornerVertex(sourceMesh, sourceLayer, tSource, vB);
    const unsigned m = CutVertex(sourceMesh, sourceLayer, tSource, e0, e1, t);
    InsertWithGroup(sourceLayer, tSource, tNew, h, l, m);
}

void UVLayerMeshBuilder::AddTwoSplitTriangle(const VFTriangleMesh& sourceMesh, const UVLayerMesh& sourceLayer,
                                             unsigned tSource, unsigned vA, unsigned e0, unsigned e1, double t0,
                                             unsigned f0, unsigned f1, double t1, unsigned tNew)
{
    if (!sourceLayer.IsTriangle(tSource))
        return;
    const unsigned h = CornerVertex(sourceMesh, sourceLayer, tSource, vA);
    const unsigned l = CutVertex(sourceMesh, sourceLayer, tSource, e0, e1, t0);
    const unsigned m = CutVertex(sourceMesh, sourceLayer, tSource, f0, f1, t1);
    InsertWithGroup(sourceLayer, tSource, tNew, h, l, m);
}

} // namespace gsk
