// Boundary loops of a whole mesh: every boundary edge, oriented along the
// winding of its one triangle, walked into closed loops; a walk that passes a
// vertex twice (two holes touching at a bow-tie vertex) is cut there into
// simple loops.

#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <unordered_map>

namespace MeshUtils {

namespace {

constexpr unsigned kInvalid = gsk::IMesh::InvalidID;

// Cuts every repeated vertex's sub-walk out as a loop of its own.
void SplitAtRepeats(std::vector<unsigned> walk, std::vector<std::vector<unsigned>>& vLoops)
{
    std::unordered_map<unsigned, std::size_t> seenAt;
    std::vector<unsigned> stack;
    for (unsigned v : walk) {
        const auto found = seenAt.find(v);
        if (found != seenAt.end()) {
            std::vector<unsigned> loop(stack.begin() + std::ptrdiff_t(found->second), stack.end());
            for (std::size_t i = found->second + 1; i < stack.size(); ++i)
                seenAt.erase(stack[i]);
            stack.resize(found->second + 1);
            if (loop.size() >= 3)
                vLoops.push_back(std::move(loop));
            continue;
        }
        seenAt.emplace(v, stack.size());
        stack.push_back(v);
    }
    if (stack.size() >= 3)
        vLoops.push_back(std::move(stack));
}

} // namespace

void FindBoundaryLoops(const gsk::VFTriangleMesh& mesh, std::vector<std::vector<unsigned>>& vLoops)
{
    // Boundary half-edges a -> b along the winding, in edge ID order, so that
    // loops come out in a fixed order; each vertex lists its outgoing ones.
    std::vector<std::pair<unsigned, unsigned>> halfEdges;
    for (unsigned e : mesh.Edges()) {
        unsigned a = kInvalid, b = kInvalid;
        if (mesh.IsBoundaryEdge(e) && mesh.GetBoundaryEdgeVertices(e, a, b))
            halfEdges.emplace_back(a, b);
    }
    std::unordered_multimap<unsigned, std::size_t> outgoing;
    for (std::size_t i = 0; i < halfEdges.size(); ++i)
        outgoing.emplace(halfEdges[i].first, i);
    std::vector<bool> used(halfEdges.size(), false);
    const auto takeFrom = [&](unsigned v) -> std::size_t {
        const auto range = outgoing.equal_range(v);
        for (auto it = range.first; it != range.second; ++it)
            if (!used[it->second]) {
                const std::size_t index = it->second;
                outgoing.erase(it);
                return index;
            }
        return halfEdges.size();
    };
    for (std::size_t first = 0; first < halfEdges.size(); ++first) {
        if (used[first])
            continue;
        used[first] = true;
        const unsigned start = halfEdges[first].first;
        unsigned current = halfEdges[first].second;
        std::vector<unsigned> walk{start};
        bool bClosed = false;
        while (true) {
            if (current == start) {
                bClosed = true;
                break;
            }
            walk.push_back(current);
            const std::size_t next = takeFrom(current);
            if (next == halfEdges.size())
                break;
            used[next] = true;
            current = halfEdges[next].second;
        }
        if (bClosed)
            SplitAtRepeats(std::move(walk), vLoops);
    }
}

} // namespace MeshUtils
