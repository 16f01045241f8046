#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"

#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cfloat>

namespace MeshUtils {

using gsk::IDMap;
using gsk::IMesh;
using gsk::Vector3f;
using gsk::VFTriangleMesh;

void GetSubMesh(const VFTriangleMesh& source, VFTriangleMesh& target, const std::vector<unsigned>& vTriangles,
                IDMap* pVertexMap, IDMap* pTriangleMap, bool bCopyUVSets)
{
    target.Clear(false);
    const unsigned nMaxV = source.GetMaxVertexID();
    // Few triangles of a big mesh: a sparse map saves the dense vector.
    IDMap localMap(nMaxV > 1024 && vTriangles.size() < source.GetMaxTriangleID() / 8);
    IDMap& vertexMap = pVertexMap ? *pVertexMap : localMap;
    std::vector<unsigned> vVertices;
    gsk::MeshIndexUtil::TrianglesToVertices(source, vTriangles, vVertices);
    vertexMap.Initialize(nMaxV, vVertices.size());
    for (unsigned v : vVertices)
        vertexMap.SetMapping(v, target.AppendVertexFrom(v, source));
    if (pTriangleMap)
        pTriangleMap->Initialize(source.GetMaxTriangleID(), vTriangles.size());
    for (unsigned t : vTriangles) {
        if (!source.IsTriangle(t))
            continue;
        const unsigned* p = source.GetTriangle(t);
        const unsigned tNew = target.AppendTriangle(vertexMap.GetMapping(p[0]), vertexMap.GetMapping(p[1]),
                                                    vertexMap.GetMapping(p[2]), source.GetTriangleGroup(t),
                                                    source.GetTriangleExtraID(t));
        if (pTriangleMap && tNew != IMesh::InvalidID)
            pTriangleMap->SetMapping(t, tNew);
    }
    if (bCopyUVSets)
        for (unsigned nSet = 0; source.HasUVSet(nSet); ++nSet)
            CopyUVSet(source, target, nSet, nSet, vertexMap, true);
}

void CopyUVSet(const IMesh& source, IMesh& target, unsigned nSourceSet, unsigned nTargetSet,
               const IDMap& vertexMap, bool bOnlyValidTargets)
{
    while (!target.HasUVSet(nTargetSet))
        target.AppendUVSet();
    target.ClearUVSet(nTargetSet);
    target.InitializeUVSet(nTargetSet);
    if (!source.HasUVSet(nSourceSet))
        return;
    const unsigned nMax = source.GetMaxVertexID();
    for (unsigned v = 0; v < nMax; ++v) {
        gsk::Vector2f uv;
        if (!source.IsVertex(v) || !source.GetUV(v, nSourceSet, uv))
            continue;
        const unsigned vTarget = vertexMap.GetMapping(v);
        if (vTarget == IMesh::InvalidID || (bOnlyValidTargets && !target.IsVertex(vTarget)))
            continue;
        target.SetUVGrow(vTarget, nTargetSet, uv);
    }
}

void ScalePositions(VFTriangleMesh& mesh, const Vector3f& vScale, const Vector3f& vCenter)
{
    for (unsigned v : mesh.Vertices()) {
        const Vector3f& p = mesh.GetVertexRecord(v).vPosition;
        const Vector3f q(vCenter[0] + (p[0] - vCenter[0]) * vScale[0], vCenter[1] + (p[1] - vCenter[1]) * vScale[1],
                         vCenter[2] + (p[2] - vCenter[2]) * vScale[2]);
        mesh.SetVertex(v, q, nullptr);
    }
}

void TranslatePositions(VFTriangleMesh& mesh, const Vector3f& vOffset)
{
    for (unsigned v : mesh.Vertices())
        mesh.SetVertex(v, mesh.GetVertexRecord(v).vPosition + vOffset, nullptr);
}

void GetTrianglesBounds(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, gsk::Box3f& box)
{
    EmptyBox3(box);
    for (unsigned t : vTriangles) {
        Vector3f v[3];
        mesh.GetTriVertices(t, v);
        for (const Vector3f& p : v)
            for (int i = 0; i < 3; ++i) {
                box.Min[i] = std::min(box.Min[i], p[i]);
                box.Max[i] = std::max(box.Max[i], p[i]);
            }
    }
}

} // namespace MeshUtils
