#include "topology/detail/DecimationSupport.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <utility>

namespace Morvik::Topology::detail {

namespace {

template <class Body>
void forEachLiveVertex(VxmOMTopology& mesh, std::size_t grain, Body body)
{
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, mesh.n_vertices(), grain),
                      [&](const tbb::blocked_range<std::size_t>& r) {
                          for (std::size_t v = r.begin(); v != r.end(); ++v) {
                              const OpenMesh::VertexHandle vh(static_cast<int>(v));
                              if (!mesh.status(vh).deleted()) body(vh);
                          }
                      });
}

} // namespace

void lockBoundaryVertices(VxmOMTopology& mesh, std::size_t grain)
{
    forEachLiveVertex(mesh, grain, [&](OpenMesh::VertexHandle vh) {
        if (isBoundaryVertex(mesh, vh)) mesh.status(vh).set_locked(true);
    });
}

void lockAllVertices(VxmOMTopology& mesh, std::size_t grain)
{
    forEachLiveVertex(mesh, grain, [&](OpenMesh::VertexHandle vh) { mesh.status(vh).set_locked(true); });
}

void lockBoundaryAndUnselected(VxmOMTopology& mesh, bool lockUnselected, std::size_t grain)
{
    forEachLiveVertex(mesh, grain, [&](OpenMesh::VertexHandle vh) {
        if (isBoundaryVertex(mesh, vh) || (lockUnselected && !mesh.status(vh).selected()))
            mesh.status(vh).set_locked(true);
    });
}

void setRingLock(VxmOMTopology& mesh, const std::vector<OpenMesh::VertexHandle>& starts, int rings, bool lock)
{
    if (rings < 1) return;
    std::vector<OpenMesh::VertexHandle> frontier;
    for (auto vh : starts)
        if (vh.is_valid() && mesh.status(vh).locked() != lock) {
            mesh.status(vh).set_locked(lock);
            frontier.push_back(vh);
        }
    std::vector<OpenMesh::VertexHandle> next;
    for (int depth = 1; depth < rings && !frontier.empty(); ++depth) {
        next.clear();
        for (auto vh : frontier)
            for (auto neighbour : mesh.vv_range(vh))
                if (mesh.status(neighbour).locked() != lock) {
                    mesh.status(neighbour).set_locked(lock);
                    next.push_back(neighbour);
                }
        std::swap(frontier, next);
    }
}

} // namespace Morvik::Topology::detail
