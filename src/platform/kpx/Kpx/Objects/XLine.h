#pragma once

#include "platform/kpx/Kpx/Math.h"

namespace Kpx::Objects {

// The linear part of a line: a point and a direction (not necessarily unit).
template <class T>
class Linear {
public:
    Linear() : mDirection(T(1), T(0), T(0)) {}
    Linear(const vec3<T>& point, const vec3<T>& direction) : mPoint(point), mDirection(direction) {}

    const vec3<T>& Point() const { return mPoint; }
    const vec3<T>& Direction() const { return mDirection; }
    vec3<T> PointAtDistance(T t) const
    {
        return {mPoint.x + t * mDirection.x, mPoint.y + t * mDirection.y, mPoint.z + t * mDirection.z};
    }
    // Writes into t the parameter of the line's point nearest p; a zero
    // direction gives t = 0 (the line's own point).
    void ClosestPointTo(const vec3<T>& p, T& t) const
    {
        const T dd = mDirection.x * mDirection.x + mDirection.y * mDirection.y + mDirection.z * mDirection.z;
        if (dd == T(0)) {
            t = T(0);
            return;
        }
        const T dp = (p.x - mPoint.x) * mDirection.x + (p.y - mPoint.y) * mDirection.y + (p.z - mPoint.z) * mDirection.z;
        t = dp / dd;
    }

protected:
    vec3<T> mPoint;
    vec3<T> mDirection;
};

// An infinite line through a point along a direction. A zero direction is
// replaced by +x, so that a line always has a direction.
template <class T>
class XLine : public Linear<T> {
public:
    XLine() = default;
    XLine(const vec3<T>& point, const vec3<T>& direction)
        : Linear<T>(point, direction == vec3<T>() ? vec3<T>(T(1), T(0), T(0)) : direction) {}
};

} // namespace Kpx::Objects
