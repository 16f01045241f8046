#pragma once
// Closes the small openings a freshly welded STL solid typically has: holes
// of three vertices, holes smaller than 1e-4 of the mesh size, slivers whose
// corners lie on one line, and boundary loops lying exactly on top of each
// other. Loops fitting none of these stay open; every step is logged through
// DebugPrintf. Only adds vertices and triangles, except where coincident
// loops are welded.

#include <cstdint>
#include <utility>
#include <vector>

namespace gsk {

class VFTriangleMesh;

void CleanupSTL(VFTriangleMesh& mesh);

bool IsTinyHole(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, double dTolerance);
// A loop none of whose edges is longer than the tolerance has no line to
// measure against and counts as colinear (it is no wider than the tolerance).
bool IsColinearHole(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, double dTolerance);
bool AreCoincidentLoops(const VFTriangleMesh& mesh, const std::vector<unsigned>& vA,
                        const std::vector<unsigned>& vB);
// One new white vertex at the loop's centroid and one triangle per loop edge.
void FillHoleWithCentroidFan(VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop);
// Pairs the loops of a coincident group of four whose first proper edges run
// against each other without facing away.
void find_weld_pairs(const VFTriangleMesh& mesh, const std::vector<std::vector<unsigned>>& vLoops,
                     const std::vector<unsigned>& vGroup, std::vector<std::pair<unsigned, unsigned>>& vPairs);

} // namespace gsk
