#pragma once
// Small vector helpers shared by the support forest generator's sources:
// unit vectors, L1 distances, angles, heights in the build frame, the
// terminator test of nodes.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/fabrication/SupportPostGraph.h"
#include "sculpt/libgeometry/geometry/Frame3.h"

#include <algorithm>
#include <cmath>

namespace gsk::support_forest {

inline constexpr float kPi = 3.14159265358979f;

inline float Radians(float fDegrees) { return fDegrees * kPi / 180.0f; }

// A length of at most 1e-6 gives the zero vector.
inline Vector3f Unit(const Vector3f& v)
{
    const float fLength = v.Length();
    return fLength > 1e-6f ? v / fLength : Vector3f(0, 0, 0);
}

// |dx| + |dy| + |dz|, summed in double precision.
inline float L1Distance(const Vector3f& a, const Vector3f& b)
{
    return float(std::fabs(double(a[0]) - double(b[0])) + std::fabs(double(a[1]) - double(b[1])) +
                 std::fabs(double(a[2]) - double(b[2])));
}

// Angle between two directions (zero vectors give a right angle).
inline float AngleBetween(const Vector3f& a, const Vector3f& b)
{
    return std::acos(std::clamp(Unit(a).Dot(Unit(b)), -1.0f, 1.0f));
}

inline float HeightIn(const Frame3f& frame, const Vector3f& p) { return (p - frame.Origin).Dot(frame.Z()); }

inline bool IsTerminator(const SupportPostGraph::Node& n) { return n.bIsGroundTerminator || n.bIsObjectTerminator; }

} // namespace gsk::support_forest
