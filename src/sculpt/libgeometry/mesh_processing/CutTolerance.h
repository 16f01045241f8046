#pragma once
// Scale-relative tolerance of a bounding box used by the cutting code: with
// m the largest absolute box coordinate, m * 1e-6 above 10, exactly 1e-5
// above 0.1, and m * 1e-4 below.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <algorithm>
#include <cmath>

namespace gsk {

inline float BoxEpsilon(const Box3f& box)
{
    float m = 0;
    for (int i = 0; i < 3; ++i)
        m = std::max({m, std::fabs(box.Min[i]), std::fabs(box.Max[i])});
    if (m > 10.0f)
        return m * 1e-6f;
    if (m > 0.1f)
        return 1e-5f;
    return m * 1e-4f;
}

inline Vector3d BoxCenterD(const Box3f& box)
{
    return {0.5 * (double(box.Min[0]) + double(box.Max[0])), 0.5 * (double(box.Min[1]) + double(box.Max[1])),
            0.5 * (double(box.Min[2]) + double(box.Max[2]))};
}

} // namespace gsk
