// A compact snapshot of a mesh: used vertices and triangles renumbered in
// ascending ID order.
#include "sculpt/libgeometry/mesh/CompactMeshArrays.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshCopies.h"

using namespace gsk;

namespace MeshUtils {

void GetMeshSnapshot(const VFTriangleMesh& mesh, CompactMeshArrays& snapshot)
{
    snapshot.vPositions.clear();
    snapshot.vNormals.clear();
    snapshot.vColors.clear();
    snapshot.vTriangles.clear();
    snapshot.vPositions.reserve(3 * std::size_t(mesh.GetVertexCount()));
    snapshot.vNormals.reserve(3 * std::size_t(mesh.GetVertexCount()));
    std::vector<std::uint32_t> compact(mesh.GetMaxVertexID(), IMesh::InvalidID);
    std::uint32_t k = 0;
    for (unsigned v : mesh.Vertices()) {
        const auto& record = mesh.GetVertexRecord(v);
        for (int i = 0; i < 3; ++i) {
            snapshot.vPositions.push_back(record.vPosition[i]);
            snapshot.vNormals.push_back(record.vNormal[i]);
        }
        compact[v] = k++;
    }
    snapshot.vTriangles.reserve(mesh.GetTriangleCount());
    for (unsigned t : mesh.Triangles()) {
        const unsigned* tri = mesh.GetTriangle(t);
        snapshot.vTriangles.push_back(
            CompactMeshArrays::Triangle{{compact[tri[0]], compact[tri[1]], compact[tri[2]]}, mesh.GetTriangleGroup(t), 0});
    }
}

} // namespace MeshUtils
