#pragma once

#include "platform/kpx/Kpx/Objects/Curve.h"

namespace Kpx::Objects {

// A circle around a centre in the plane of its normal. Default: centre at the
// origin, normal +z, radius 1.
template <class T>
class Circle : public Curve<T> {
public:
    Circle() : mNormal(T(0), T(0), T(1)) {}
    Circle(const vec3<T>& center, const vec3<T>& normal, T radius) : mCenter(center), mNormal(normal), mRadius(radius) {}
    Circle* Clone() const override { return new Circle(*this); }
    SBox3 ModelBox() const override { return detail::DiscBox(mCenter, mNormal, mRadius); }

    const vec3<T>& Center() const { return mCenter; }
    void Center(const vec3<T>& c) { mCenter = c; }
    const vec3<T>& Normal() const { return mNormal; }
    void Normal(const vec3<T>& n) { mNormal = n; }
    T Radius() const { return mRadius; }
    void Radius(T r) { mRadius = r; }

private:
    vec3<T> mCenter;
    vec3<T> mNormal;
    T mRadius = T(1);
};

} // namespace Kpx::Objects
