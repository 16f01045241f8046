#pragma once

#include "platform/kpx/Kpx/Math.h"

namespace Kpx::Objects {

// The graphics system's double-precision box. A box reads as empty when its
// minimum exceeds its maximum on some axis.
class SBox3 {
public:
    static constexpr double mInfinity = 1e300;

    SBox3() : mMin(mInfinity, mInfinity, mInfinity), mMax(-mInfinity, -mInfinity, -mInfinity) {}
    SBox3(double minX, double minY, double minZ, double maxX, double maxY, double maxZ)
        : mMin(minX, minY, minZ), mMax(maxX, maxY, maxZ) {}
    SBox3(const vec3<double>& min, const vec3<double>& max) : mMin(min), mMax(max) {}

    const vec3<double>& Min() const { return mMin; }
    const vec3<double>& Max() const { return mMax; }
    bool IsEmpty() const { return mMin.x > mMax.x || mMin.y > mMax.y || mMin.z > mMax.z; }

private:
    vec3<double> mMin;
    vec3<double> mMax;
};

} // namespace Kpx::Objects
