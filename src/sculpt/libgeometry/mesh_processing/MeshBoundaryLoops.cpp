// Boundary loops of a whole mesh: every boundary edge, oriented along the
// winding of its one triangle, walked into closed loops by the boundary
// tracer, which cuts a walk through a bow-tie vertex into simple loops.

#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/BoundaryTrace.h"

#include <set>

namespace MeshUtils {

bool FindBoundaryLoops(const gsk::VFTriangleMesh& mesh, std::vector<std::vector<unsigned>>& vLoops)
{
    std::set<unsigned> vEdges;
    for (unsigned e : mesh.Edges())
        if (mesh.IsBoundaryEdge(e))
            vEdges.insert(e);
    // A failed trace leaves vLoops as it was; the caller learns of it from the
    // result instead of mistaking the mesh for one without holes.
    return TraceBoundary(mesh, vEdges, vLoops, nullptr);
}

} // namespace MeshUtils
