#pragma once
// The planar cap fill and the 3D polygon orientation test of the swept
// generators.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <vector>

namespace gsk {

class VFTriangleMesh;

// Closes a planar vertex loop with triangles of about the target edge length
// in the given group; always true.
bool FillPlanarCap(VFTriangleMesh& mesh, std::vector<std::uint32_t> vLoop, const Vector3f& vDirection,
                   float fEdgeLength, std::uint32_t nGroupID);
// True when the polygon turns clockwise seen from the tip of the direction.
bool IsPolygonClockwise(const std::vector<Vector3f>& vPolygon, const Vector3f& vDirection);

} // namespace gsk
