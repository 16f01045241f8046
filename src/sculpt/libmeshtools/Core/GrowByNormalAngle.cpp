#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Core/pxCoreUtil.h"

#include <deque>

namespace px {

// A neighbour that fails the test stays unvisited, so another triangle of
// the region may still accept it later.
void GrowByNormalAngle(const std::set<unsigned>& seeds, const gsk::VFTriangleMesh& mesh, std::set<unsigned>& result,
                       float fMinDot)
{
    result.insert(seeds.begin(), seeds.end());
    std::set<unsigned> visited = seeds;
    std::deque<unsigned> queue(seeds.begin(), seeds.end());
    std::vector<unsigned> vNeighbours;
    while (!queue.empty()) {
        const unsigned c = queue.front();
        queue.pop_front();
        if (!mesh.IsTriangle(c))
            continue;
        const gsk::Vector3f vNormal = mesh.GetTriNormal(c);
        vNeighbours.clear();
        mesh.GetTriNeighbourTris(c, vNeighbours);
        for (unsigned f : vNeighbours) {
            if (f == gsk::IMesh::InvalidID || visited.count(f))
                continue;
            if (mesh.GetTriNormal(f).Dot(vNormal) > fMinDot) {
                result.insert(f);
                visited.insert(f);
                queue.push_back(f);
            }
        }
    }
}

} // namespace px
