#pragma once

#include "platform/kpx/Kpx/Math.h"

#include <vector>

namespace Kpx::Objects {

// A plane through a point with a normal; the normal is kept unit length (a
// zero normal stays zero). Signed distances are positive on the normal side.
template <class T>
class XPlane {
public:
    XPlane() : mNormal(T(0), T(0), T(1)) {}
    XPlane(const vec3<T>& point, const vec3<T>& normal) : mPoint(point), mNormal(normal.Normalized()) {}

    const vec3<T>& PlanePoint() const { return mPoint; }
    const vec3<T>& PlaneNormal() const { return mNormal; }
    T SignedDistance(const vec3<T>& p) const { return (p - mPoint).Dot(mNormal); }

private:
    vec3<T> mPoint;
    vec3<T> mNormal;
};

// An ordered set of planes (clip planes, view planes).
template <class T>
class XPlaneSet {
public:
    void Add(const XPlane<T>& plane) { mPlanes.push_back(plane); }
    void Clear() { mPlanes.clear(); }
    int Count() const { return static_cast<int>(mPlanes.size()); }
    const XPlane<T>& operator[](int i) const { return mPlanes[static_cast<std::size_t>(i)]; }

private:
    std::vector<XPlane<T>> mPlanes;
};

} // namespace Kpx::Objects
