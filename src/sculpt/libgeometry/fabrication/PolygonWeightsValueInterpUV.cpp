// Blending of per-corner values over a polygon by its generalised
// barycentric weights, as a UV function.

#include "sculpt/libgeometry/fabrication/PolygonWeights.h"

#include <algorithm>

namespace gsk {

Color4f PolygonWeightsValueInterpUV::Evaluate(float u, float v)
{
    Color4f result(0, 0, 0, 0);
    if (m_Weights.m_vPolygon.empty())
        return result;
    // Mean value weights fail on a corner of the polygon; inverse squared
    // distance (type 2) then decides, and uniform weights as a last resort.
    m_Weights.ComputeWeightsWithFallback(PolygonWeights<double>::Point(double(u), double(v)), m_vWeightBuffer, 2);
    const std::size_t n = std::min(m_vWeightBuffer.size(), m_vValues.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float w = float(m_vWeightBuffer[i]);
        for (int c = 0; c < 4; ++c)
            result[c] += w * m_vValues[i][c];
    }
    return result;
}

} // namespace gsk
