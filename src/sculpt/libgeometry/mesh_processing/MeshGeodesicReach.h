#pragma once
// The vertex farthest, by edge-path distance over the mesh, from a set of
// seed vertices. Vertices the seeds cannot reach are never considered.

#include <vector>

namespace gsk {
class VFTriangleMesh;
} // namespace gsk

namespace MeshUtils {

// The last vertex settled by a distance run from the seeds (each at 0):
// among equally far vertices the one with the largest ID. pDistance gets its
// distance, or the largest float when nothing was settled (no seeds; the
// result is then InvalidID).
unsigned FindFarthestVertex(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vSeeds,
                            float* pDistance = nullptr);
// The seeds are every vertex of every loop, loop by loop.
unsigned FindFarthestVertex(const gsk::VFTriangleMesh& mesh, const std::vector<std::vector<unsigned>>& vSeedLoops,
                            float* pDistance = nullptr);

// With exactly one boundary loop, the vertex farthest from it; otherwise 0
// with pDistance untouched.
unsigned FindFarthestVertexFromBoundary(const gsk::VFTriangleMesh& mesh, float* pDistance = nullptr);

} // namespace MeshUtils
