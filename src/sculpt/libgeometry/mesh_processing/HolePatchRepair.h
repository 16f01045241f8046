#pragma once
// Repair of hole patches whose triangles face against the boundary normals:
// such regions are found, grown to a clean cut, removed and filled again
// from their own boundary (minimax triangulation, or remesh and collapse),
// for up to four passes while the number of bad triangles keeps falling.
// The patch's vertices 0 .. n-1 are the hole's boundary vertices, in chain
// order; they are never removed.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <set>
#include <vector>

namespace gsk {

class SimpleHoleFiller;
class VFTriangleMesh;

namespace HolePatch {

void RepairBadRegions(SimpleHoleFiller& filler, const std::vector<Vector3f>& bdry_pos,
                      const std::vector<Vector3f>& bdry_norm, const std::vector<unsigned>& vChain, float h,
                      VFTriangleMesh& patch);
// The wrongly oriented triangles grown into regions with a clean border,
// and the boundary loops of each region. False when nothing is wrong.
bool FindBadRegions(SimpleHoleFiller& filler, VFTriangleMesh& patch, const std::vector<Vector3f>& bdry_norm,
                    const std::vector<unsigned>& vChain, std::vector<unsigned>& vBadTriangles,
                    std::vector<std::vector<unsigned>>& vRegionLoops);
// Triangles at a boundary vertex whose normal is more than 120 degrees off
// that vertex's boundary normal, grown over wrong neighbours. False when no
// boundary vertex with a single triangle has a wrong one.
bool FindWrongNormalTriangles(SimpleHoleFiller& filler, const VFTriangleMesh& patch,
                              const std::vector<unsigned>& vChain, const std::vector<Vector3f>& bdry_norm,
                              std::set<unsigned>& vWrong);

} // namespace HolePatch
} // namespace gsk
