#pragma once

#include "platform/kpx/Kpx/Objects/MathModel.h"

namespace Kpx::Objects {

// A flat parallelogram spanned from an origin by a U and a V axis; the axes'
// lengths are the side lengths. Default: the unit square in the xy plane.
template <class T>
class BoundedPlane : public MathModel<T> {
public:
    BoundedPlane() : mU(T(1), T(0), T(0)), mV(T(0), T(1), T(0)), mNormal(T(0), T(0), T(1)) {}
    BoundedPlane(const vec3<T>& origin, const vec3<T>& u, const vec3<T>& v, const vec3<T>& normal)
        : mOrigin(origin), mU(u), mV(v), mNormal(normal) {}
    BoundedPlane* Clone() const override { return new BoundedPlane(*this); }
    SBox3 ModelBox() const override
    {
        SBox3 b;
        for (const vec3<T>& p : {mOrigin, mOrigin + mU, mOrigin + mV, mOrigin + mU + mV})
            b.IncludePoint(vec3<double>(p.x, p.y, p.z));
        return b;
    }

    const vec3<T>& Origin() const { return mOrigin; }
    const vec3<T>& UAxis() const { return mU; }
    const vec3<T>& VAxis() const { return mV; }
    const vec3<T>& Normal() const { return mNormal; }

private:
    vec3<T> mOrigin;
    vec3<T> mU;
    vec3<T> mV;
    vec3<T> mNormal;
};

} // namespace Kpx::Objects
