#include "sculpt/libgeometry/mesh_processing/PolygonEdgeResampling.h"

#include <algorithm>
#include <cmath>

namespace gsk {
namespace {

Vector3f Normalised(const Vector3f& v)
{
    const float len = v.Length();
    return len > 1e-6f ? v / len : Vector3f(0, 0, 0);
}

} // namespace

void ResamplePolygonEdges(const PolygonCorners& input, float fMaxLength, PolygonCorners& output)
{
    // Lists of unequal length are read up to the shortest one.
    const std::size_t n =
        std::min({input.vPositions.size(), input.vNormals.size(), input.vPoints2D.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const float l = (input.vPoints2D[j] - input.vPoints2D[i]).Length();
        // A length that is not positive cannot bound an edge: the corner is
        // copied rather than the edge cut into endless pieces.
        if (fMaxLength > l || !(fMaxLength > 0)) {
            output.vPositions.push_back(input.vPositions[i]);
            output.vNormals.push_back(input.vNormals[i]);
            output.vPoints2D.push_back(input.vPoints2D[i]);
            continue;
        }
        const int count = int(std::floor(l / fMaxLength)) + 1;
        for (int k = 0; k < count; ++k) {
            const float t = float(k) / float(count);
            output.vPositions.push_back(input.vPositions[i] * (1 - t) + input.vPositions[j] * t);
            output.vNormals.push_back(Normalised(input.vNormals[i] * (1 - t) + input.vNormals[j] * t));
            output.vPoints2D.push_back(input.vPoints2D[i] * (1 - t) + input.vPoints2D[j] * t);
        }
    }
}

} // namespace gsk
