#include "topology/detail/TopologyCheck.h"

namespace Morvik::Topology::detail {

bool hasConsistentLinks(const VxmOMTopology& mesh)
{
    const int vertices = int(mesh.n_vertices());
    const int halfedges = int(mesh.n_halfedges());
    const int faces = int(mesh.n_faces());
    auto inRange = [](int index, int count) { return index >= 0 && index < count; };

    for (int h = 0; h < halfedges; ++h) {
        const OpenMesh::HalfedgeHandle hh(h);
        const auto next = mesh.next_halfedge_handle(hh);
        const auto prev = mesh.prev_halfedge_handle(hh);
        if (!inRange(mesh.to_vertex_handle(hh).idx(), vertices)) return false;
        if (!inRange(next.idx(), halfedges) || !inRange(prev.idx(), halfedges)) return false;
        if (mesh.prev_halfedge_handle(next) != hh || mesh.next_halfedge_handle(prev) != hh) return false;
        if (mesh.from_vertex_handle(next) != mesh.to_vertex_handle(hh)) return false;
        const auto f = mesh.face_handle(hh);
        if (f.is_valid() && (!inRange(f.idx(), faces) || mesh.face_handle(next) != f)) return false;
    }
    for (int v = 0; v < vertices; ++v) {
        const auto h = mesh.halfedge_handle(OpenMesh::VertexHandle(v));
        if (h.is_valid() && (!inRange(h.idx(), halfedges) || mesh.from_vertex_handle(h).idx() != v)) return false;
    }
    for (int f = 0; f < faces; ++f) {
        const OpenMesh::FaceHandle fh(f);
        const auto h = mesh.halfedge_handle(fh);
        if (!inRange(h.idx(), halfedges) || mesh.face_handle(h) != fh) return false;
        if (mesh.status(fh).deleted()) continue;
        auto walk = h;
        for (int i = 0; i < 3; ++i) walk = mesh.next_halfedge_handle(walk);
        if (walk != h || mesh.next_halfedge_handle(h) == h) return false;
    }
    return true;
}

} // namespace Morvik::Topology::detail
