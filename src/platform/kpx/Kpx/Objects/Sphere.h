#pragma once

#include "platform/kpx/Kpx/Objects/MathModel.h"

namespace Kpx::Objects {

// A sphere. Default: centre at the origin, radius 1.
template <class T>
class Sphere : public MathModel<T> {
public:
    Sphere() = default;
    Sphere(const vec3<T>& center, T radius) : mCenter(center), mRadius(radius) {}
    Sphere* Clone() const override { return new Sphere(*this); }
    SBox3 ModelBox() const override
    {
        const vec3<double> c(mCenter.x, mCenter.y, mCenter.z);
        const vec3<double> r(mRadius, mRadius, mRadius);
        return SBox3(c - r, c + r);
    }

    const vec3<T>& Center() const { return mCenter; }
    void Center(const vec3<T>& c) { mCenter = c; }
    T Radius() const { return mRadius; }
    void Radius(T r) { mRadius = r; }

private:
    vec3<T> mCenter;
    T mRadius = T(1);
};

} // namespace Kpx::Objects
