#pragma once
// Tracing of boundary edges into closed vertex loops that run along the
// winding of the triangles next to them. With an ROI (a set of triangle
// IDs) the triangle of an edge is its triangle inside the ROI, else its only
// triangle. Walks through bow-tie vertices are cut into simple loops by the
// loop splitter.

#include <set>
#include <vector>

namespace gsk {
class VFTriangleMesh;
}

// True when every edge was traced into closed loops and the loops were
// appended to vLoops; on failure vLoops is left as it was.
bool TraceBoundary(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vEdges,
                   std::vector<std::vector<unsigned>>& vLoops, const std::set<unsigned>* pROI);
// The same with the ROI before the output.
bool TraceBoundary(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vEdges, const std::set<unsigned>* pROI,
                   std::vector<std::vector<unsigned>>& vLoops);
