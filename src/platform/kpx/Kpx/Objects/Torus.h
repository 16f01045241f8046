#pragma once

#include "platform/kpx/Kpx/Objects/MathModel.h"

namespace Kpx::Objects {

// A torus around an axis. Default: centre at the origin, axis +z, major
// radius 1, minor radius 0.25.
template <class T>
class Torus : public MathModel<T> {
public:
    Torus* Clone() const override { return new Torus(*this); }
    SBox3 ModelBox() const override
    {
        SBox3 b = detail::DiscBox(mCenter, mAxis, mMajor + mMinor);
        const vec3<double> r(mMinor, mMinor, mMinor);
        b.IncludeBox(SBox3(b.Center() - r, b.Center() + r));
        return b;
    }

    const vec3<T>& Center() const { return mCenter; }
    void Center(const vec3<T>& c) { mCenter = c; }
    const vec3<T>& Axis() const { return mAxis; }
    void Axis(const vec3<T>& a) { mAxis = a; }
    T MajorRadius() const { return mMajor; }
    void MajorRadius(T r) { mMajor = r; }
    T MinorRadius() const { return mMinor; }
    void MinorRadius(T r) { mMinor = r; }

private:
    vec3<T> mCenter;
    vec3<T> mAxis{T(0), T(0), T(1)};
    T mMajor = T(1);
    T mMinor = T(0.25);
};

} // namespace Kpx::Objects
