#pragma once

#include "platform/kpx/Kpx/Objects/MathModel.h"

namespace Kpx::Objects {

// A solid of revolution between a bottom disc and a top disc along an axis.
// Default: bottom centre at the origin, axis +z, height 1, radii 1 and 0.
template <class T>
class TruncatedCone : public MathModel<T> {
public:
    TruncatedCone* Clone() const override { return new TruncatedCone(*this); }
    SBox3 ModelBox() const override
    {
        const vec3<T> top = mBottom + mAxis.Normalized() * mHeight;
        SBox3 b = detail::DiscBox(mBottom, mAxis, mBottomRadius);
        b.IncludeBox(detail::DiscBox(top, mAxis, mTopRadius));
        return b;
    }

    const vec3<T>& BottomCenter() const { return mBottom; }
    void BottomCenter(const vec3<T>& c) { mBottom = c; }
    const vec3<T>& Axis() const { return mAxis; }
    void Axis(const vec3<T>& a) { mAxis = a; }
    T Height() const { return mHeight; }
    void Height(T h) { mHeight = h; }
    T BottomRadius() const { return mBottomRadius; }
    T TopRadius() const { return mTopRadius; }

protected:
    TruncatedCone(T bottomRadius, T topRadius) : mBottomRadius(bottomRadius), mTopRadius(topRadius) {}
    void SetRadii(T bottom, T top)
    {
        mBottomRadius = bottom;
        mTopRadius = top;
    }

private:
    vec3<T> mBottom;
    vec3<T> mAxis{T(0), T(0), T(1)};
    T mHeight = T(1);
    T mBottomRadius;
    T mTopRadius;
};

// A cone with its apex at the top. Default radius 1, height 1.
template <class T>
class Cone : public TruncatedCone<T> {
public:
    Cone() : TruncatedCone<T>(T(1), T(0)) {}
    Cone* Clone() const override { return new Cone(*this); }
    T Radius() const { return this->BottomRadius(); }
    void Radius(T r) { this->SetRadii(r, T(0)); }
};

// A cylinder. Default radius 1, height 1.
template <class T>
class Cylinder : public TruncatedCone<T> {
public:
    Cylinder() : TruncatedCone<T>(T(1), T(1)) {}
    Cylinder* Clone() const override { return new Cylinder(*this); }
    T Radius() const { return this->BottomRadius(); }
    void Radius(T r) { this->SetRadii(r, r); }
};

} // namespace Kpx::Objects
