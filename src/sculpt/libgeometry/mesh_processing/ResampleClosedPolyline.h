#pragma once
// Resampling of a closed polyline that carries a position, a normal and a
// UV per vertex, at an even spacing measured in UV space.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <vector>

namespace gsk {

// For each segment i -> i + 1 (the last back to the first) of UV length l:
// with fSpacing > l only its start vertex; otherwise trunc(l / fSpacing) + 1
// samples at the fractions k / c (k = 0 .. c - 1) of the segment, position,
// normal and UV interpolated linearly. Samples are appended in order. The
// polyline is as long as the shortest of the three lists; a spacing that is
// not a positive finite number keeps the vertices as they are.
void ResampleClosedPolyline(const std::vector<Vector3f>& vPositions, const std::vector<Vector3f>& vNormals,
                            const std::vector<Vector2f>& vUVs, float fSpacing, std::vector<Vector3f>& vOutPositions,
                            std::vector<Vector3f>& vOutNormals, std::vector<Vector2f>& vOutUVs);

} // namespace gsk
