#include "sculpt/libmeshtools/EditTools/EditUtils.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <set>

namespace px {
namespace EditUtils {

// Triangles are equal when their vertices match in the same cyclic order:
// the triple is rotated to start at its smallest vertex, which keeps the
// orientation, so a reversed copy is not a duplicate.
void RemoveDuplicateTriangles(boost::shared_ptr<MeshSO> pMeshSO)
{
    if (!pMeshSO || !pMeshSO->GetSurface())
        return;
    const gsk::VFTriangleMesh& mesh = pMeshSO->GetSurface()->Mesh();
    std::set<std::array<unsigned, 3>> seen;
    std::vector<std::uint32_t> vDuplicates;
    for (unsigned t = 0; t < mesh.GetMaxTriangleID(); ++t) {
        if (!mesh.IsTriangle(t))
            continue;
        std::array<unsigned, 3> tri;
        mesh.GetTriangle(t, tri.data());
        std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
        if (!seen.insert(tri).second)
            vDuplicates.push_back(t);
    }
    if (vDuplicates.empty())
        return;
    auto pChange = boost::make_shared<gsk::MeshChange>();
    pChange->RecordRemovedTriangles(mesh, vDuplicates, pMeshSO->GetSurface()->Polygons());
    pMeshSO->ApplyAndRecordChange(pChange);
}

void DuplicateTriangles(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, gsk::IDMap& vertexMap,
                        gsk::IDMap* pTriangleMap)
{
    std::set<unsigned> vertices;
    for (unsigned t : vTriangles) {
        if (!mesh.IsTriangle(t))
            continue;
        unsigned tri[3];
        mesh.GetTriangle(t, tri);
        vertices.insert(tri, tri + 3);
    }
    for (unsigned v : vertices) {
        gsk::Vector3f p, n;
        mesh.GetVertex(v, p, &n);
        const gsk::Vector2f uv = mesh.GetVertexUV(v);
        const gsk::Color4f color = mesh.GetVertexColor(v);
        const unsigned vNew = mesh.AppendVertex(p);
        mesh.SetNormal(vNew, n);
        mesh.SetVertexUV(vNew, uv);
        mesh.SetVertexColor(vNew, color);
        vertexMap.SetMapping(v, vNew);
    }
    const std::uint32_t nShift = mesh.GetNextGroupID() + 1;
    for (unsigned t : vTriangles) {
        if (!mesh.IsTriangle(t))
            continue;
        unsigned tri[3];
        mesh.GetTriangle(t, tri);
        const unsigned tNew = mesh.AppendTriangle(vertexMap.GetMapping(tri[0]), vertexMap.GetMapping(tri[1]),
                                                  vertexMap.GetMapping(tri[2]));
        if (pTriangleMap)
            pTriangleMap->SetMapping(t, tNew);
        const std::uint32_t nGroup = mesh.GetTriangleGroup(t) + nShift;
        mesh.SetTriangleGroup(tNew, nGroup);
    }
}

} // namespace EditUtils
} // namespace px
