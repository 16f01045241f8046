#pragma once
// Component labels, set borders and plane selections of the mesh utilities
// that MeshUtils.h does not declare (the component finders live there).

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <set>
#include <vector>

namespace gsk {
class VFTriangleMesh;
} // namespace gsk

namespace MeshUtils {

// labels[t] = the number of t's edge-connected component within the set, -1
// outside it (one entry per triangle ID); nLargest names the component with
// the most triangles (the first of equals).
void LabelTriangleComponents(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                             std::vector<std::int32_t>& vLabels, std::int32_t& nComponents, std::int32_t& nLargest);

// The vertices of every edge with exactly one triangle in the set.
void FindSetBoundaryVertices(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                             std::set<unsigned>& vertexSet);
void FindSetBoundaryVertices(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                             std::vector<unsigned>& vVertices);
void FindSetBoundaryVertices(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                             std::vector<unsigned>& vVertices);
void FindSetBoundaryVertices(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                             std::set<unsigned>& vertexSet);

// Every used triangle with a vertex strictly below the plane (above with
// bFlip), ascending; the normal need not be unit length.
void SelectTrianglesBelowPlane(const gsk::VFTriangleMesh& mesh, const gsk::Vector3f& vOrigin,
                               const gsk::Vector3f& vNormal, std::vector<unsigned>& vTriangles, bool bFlip);

} // namespace MeshUtils
