#pragma once
// Vertex locking shared by the serial and the partitioned decimation.

#include "topology/VxmOMTopologyT.h"

#include <cstddef>
#include <vector>

namespace Morvik::Topology::detail {

// OpenMesh's boundary test for a vertex, which isolated vertices pass too.
inline bool isBoundaryVertex(const VxmOMTopology& mesh, OpenMesh::VertexHandle vh)
{
    const OpenMesh::HalfedgeHandle h = mesh.halfedge_handle(vh);
    return !h.is_valid() || !mesh.face_handle(h).is_valid();
}

// Sets the locked bit of every live boundary vertex, in parallel.
void lockBoundaryVertices(VxmOMTopology& mesh, std::size_t grain = 2048);

// Sets the locked bit of every live vertex, in parallel.
void lockAllVertices(VxmOMTopology& mesh, std::size_t grain = 2048);

// Sets the locked bit of live vertices that are on the boundary or, when
// requested, whose selected bit is clear: the vertices a decimation of the
// selection must never move.
void lockBoundaryAndUnselected(VxmOMTopology& mesh, bool lockUnselected, std::size_t grain = 2048);

// Sets every vertex within `rings` − 1 edges of a start vertex to `lock`,
// breadth first, so each vertex is reached at its true ring distance.
void setRingLock(VxmOMTopology& mesh, const std::vector<OpenMesh::VertexHandle>& starts, int rings, bool lock);

} // namespace Morvik::Topology::detail
