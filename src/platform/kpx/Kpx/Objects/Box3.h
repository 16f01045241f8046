#pragma once

#include "platform/kpx/Kpx/Math.h"

namespace Kpx::Objects {

// The graphics system's single-precision box: minimum x, y, z, then maximum
// x, y, z. The default box is empty: minimum +2e30, maximum −2e30 on every
// axis; as for SBox3, any box with minimum above maximum reads empty.
class Box3 {
public:
    static constexpr float EMPTY_EXTENT = 2e30f;

    Box3() : mMin(EMPTY_EXTENT, EMPTY_EXTENT, EMPTY_EXTENT), mMax(-EMPTY_EXTENT, -EMPTY_EXTENT, -EMPTY_EXTENT) {}
    Box3(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
        : mMin(minX, minY, minZ), mMax(maxX, maxY, maxZ) {}
    Box3(const vec3<float>& min, const vec3<float>& max) : mMin(min), mMax(max) {}

    const vec3<float>& Min() const { return mMin; }
    const vec3<float>& Max() const { return mMax; }
    vec3<float>& Min() { return mMin; }
    vec3<float>& Max() { return mMax; }
    bool IsEmpty() const { return mMin.x > mMax.x || mMin.y > mMax.y || mMin.z > mMax.z; }
    void IncludePoint(const vec3<float>& p)
    {
        for (std::size_t i = 0; i < 3; ++i) {
            if (p[i] < mMin[i]) mMin[i] = p[i];
            if (p[i] > mMax[i]) mMax[i] = p[i];
        }
    }

private:
    vec3<float> mMin;
    vec3<float> mMax;
};

static_assert(sizeof(Box3) == 6 * sizeof(float), "Box3 holds six floats");

} // namespace Kpx::Objects
