#include "algorithm/repair/ConnexComponents.h"

#include <deque>
#include <set>

namespace Morvik::Algorithm::ReMesh {

namespace {

// Calls visit(g) for each halfedge g pointing into the vertex.
template <class VertexHandle, class Visit>
void forEachHalfedgeInto(VertexHandle vertex, Visit visit)
{
    auto start = vertex->halfedge();
    if (start == decltype(start)())
        return;
    auto g = start;
    do {
        visit(g);
        g = g->next()->opposite();
    } while (g != start);
}

template <class VertexHandle>
std::uint64_t countPieceVertices(VertexHandle seed, std::set<VertexHandle, HandleLess>& visited)
{
    std::deque<VertexHandle> queue{seed};
    visited.insert(seed);
    std::uint64_t count = 0;
    while (!queue.empty()) {
        VertexHandle e = queue.front();
        queue.pop_front();
        ++count;
        forEachHalfedgeInto(e, [&](auto g) {
            VertexHandle n = g->opposite()->vertex();
            if (visited.insert(n).second)
                queue.push_back(n);
        });
    }
    return count;
}

} // namespace

template <class Polyhedron, class HDS>
void GetConnexComponents<Polyhedron, HDS>::operator()(HDS& hds)
{
    using Vertex_handle = typename HDS::Vertex_handle;
    std::set<Vertex_handle, HandleLess> visited;
    // A negative limit widens to a huge unsigned one: every piece is under it.
    const auto limit = static_cast<std::uint64_t>(static_cast<std::int64_t>(vertexLimit));
    for (auto s = hds.vertices_begin(); s != hds.vertices_end(); ++s) {
        Vertex_handle seed = s;
        if (visited.count(seed) || countPieceVertices(seed, visited) >= limit)
            continue;
        // Labelling a face as it is taken is what ends this walk: no face is
        // taken twice, and each taken face adds one vertex to the queue.
        std::vector<Face_handle> faces;
        std::deque<Vertex_handle> queue{seed};
        while (!queue.empty()) {
            Vertex_handle f = queue.front();
            queue.pop_front();
            forEachHalfedgeInto(f, [&](auto g) {
                Face_handle face = g->face();
                if (face == Face_handle() || hasZoneLabel(face, label))
                    return;
                queue.push_back(g->next()->vertex());
                setZoneLabel(face, label);
                faces.push_back(face);
            });
        }
        components.push_back(std::move(faces));
    }
}

template class GetConnexComponents<RepairPolyhedron, RepairHDS>;

} // namespace Morvik::Algorithm::ReMesh
