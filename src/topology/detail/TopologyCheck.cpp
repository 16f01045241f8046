#include "topology/detail/TopologyCheck.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_reduce.h>

#include <functional>

namespace Morvik::Topology::detail {

namespace {

// True when test holds for every index below count. The index ranges are
// checked in parallel: the check runs on every mesh read from a file.
template <class Test>
bool allOf(int count, const Test& test)
{
    return tbb::parallel_reduce(
        tbb::blocked_range<int>(0, count, 16384), true,
        [&](const tbb::blocked_range<int>& r, bool good) {
            for (int i = r.begin(); good && i != r.end(); ++i) good = test(i);
            return good;
        },
        std::logical_and<bool>());
}

} // namespace

bool hasConsistentLinks(const VxmOMTopology& mesh)
{
    const int vertices = int(mesh.n_vertices());
    const int halfedges = int(mesh.n_halfedges());
    const int faces = int(mesh.n_faces());
    auto inRange = [](int index, int count) { return index >= 0 && index < count; };

    const bool halfedgesLinked = allOf(halfedges, [&](int h) {
        const OpenMesh::HalfedgeHandle hh(h);
        const auto next = mesh.next_halfedge_handle(hh);
        const auto prev = mesh.prev_halfedge_handle(hh);
        if (!inRange(mesh.to_vertex_handle(hh).idx(), vertices)) return false;
        if (!inRange(next.idx(), halfedges) || !inRange(prev.idx(), halfedges)) return false;
        if (mesh.prev_halfedge_handle(next) != hh || mesh.next_halfedge_handle(prev) != hh) return false;
        if (mesh.from_vertex_handle(next) != mesh.to_vertex_handle(hh)) return false;
        const auto f = mesh.face_handle(hh);
        return !f.is_valid() || (inRange(f.idx(), faces) && mesh.face_handle(next) == f);
    });
    if (!halfedgesLinked) return false;
    const bool verticesLinked = allOf(vertices, [&](int v) {
        const auto h = mesh.halfedge_handle(OpenMesh::VertexHandle(v));
        return !h.is_valid() || (inRange(h.idx(), halfedges) && mesh.from_vertex_handle(h).idx() == v);
    });
    if (!verticesLinked) return false;
    return allOf(faces, [&](int f) {
        const OpenMesh::FaceHandle fh(f);
        const auto h = mesh.halfedge_handle(fh);
        if (!inRange(h.idx(), halfedges) || mesh.face_handle(h) != fh) return false;
        if (mesh.status(fh).deleted()) return true;
        auto walk = h;
        for (int i = 0; i < 3; ++i) walk = mesh.next_halfedge_handle(walk);
        return walk == h && mesh.next_halfedge_handle(h) != h;
    });
}

} // namespace Morvik::Topology::detail
