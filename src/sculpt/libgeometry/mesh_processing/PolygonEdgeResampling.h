#pragma once
// Subdivision of the edges of a closed polygon whose corners carry a
// position, a normal and 2D coordinates, so that no edge is longer than a
// given length in the 2D coordinates.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <vector>

namespace gsk {

// One entry per corner in polygon order; the last corner joins the first.
struct PolygonCorners
{
    std::vector<Vector3f> vPositions;
    std::vector<Vector3f> vNormals;
    std::vector<Vector2f> vPoints2D;
};

// Appends to output; the input is not changed.
void ResamplePolygonEdges(const PolygonCorners& input, float fMaxLength, PolygonCorners& output);

} // namespace gsk
