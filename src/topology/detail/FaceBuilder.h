#pragma once
// Adding a face only where OpenMesh's connectivity would accept it. The
// checks mirror OpenMesh's own (every corner on the boundary or isolated,
// every existing edge with a free side), so refused faces are dropped
// quietly instead of being reported on OpenMesh's error stream from inside
// parallel code.

#include "topology/VxmOMTopologyT.h"

namespace Morvik::Topology::detail {

inline OpenMesh::FaceHandle addFaceIfManifold(VxmOMTopology& mesh, OpenMesh::VertexHandle a, OpenMesh::VertexHandle b,
                                              OpenMesh::VertexHandle c)
{
    if (!a.is_valid() || !b.is_valid() || !c.is_valid() || a == b || b == c || a == c) return OpenMesh::FaceHandle();
    const OpenMesh::VertexHandle corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        if (!mesh.is_boundary(corners[i])) return OpenMesh::FaceHandle();
        const OpenMesh::HalfedgeHandle h = mesh.find_halfedge(corners[i], corners[(i + 1) % 3]);
        if (h.is_valid() && !mesh.is_boundary(h)) return OpenMesh::FaceHandle();
    }
    return mesh.add_face(a, b, c);
}

} // namespace Morvik::Topology::detail
