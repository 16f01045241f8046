#pragma once
// Splitting of boundary walks that pass a vertex more than once (bow-tie
// vertices) into simple loops, and loop orientation. An ROI, when given,
// decides which triangle of an edge counts; without one the edge's first
// triangle does.

#include <set>
#include <vector>

namespace gsk {
class VFTriangleMesh;
}

// Cuts the walk into simple loops and appends them to vLoops; vLoop is
// moved out and left empty.
void SplitBoundaryLoop(const gsk::VFTriangleMesh& mesh, std::vector<unsigned>& vLoop,
                       std::vector<std::vector<unsigned>>& vLoops, const std::set<unsigned>* pROI);
// SplitBoundaryLoop for every walk in order; then empties vWalks.
void SplitBoundaryLoops(const gsk::VFTriangleMesh& mesh, std::vector<std::vector<unsigned>>& vWalks,
                        std::vector<std::vector<unsigned>>& vLoops, const std::set<unsigned>* pROI);
// Cuts vLoop at its first two occurrences of v into vLoop1 and vLoop2 (both
// empty on entry).
void SplitLoopAtVertex(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, unsigned v,
                       std::vector<unsigned>& vLoop1, std::vector<unsigned>& vLoop2);

// Reverse the loop in place when it runs against the winding of its ROI (or
// mesh) triangles; true when the orientation could be decided.
bool OrientLoopToROI(std::vector<unsigned>& vLoop, const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi);
bool OrientLoopToMesh(std::vector<unsigned>& vLoop, const gsk::VFTriangleMesh& mesh);
