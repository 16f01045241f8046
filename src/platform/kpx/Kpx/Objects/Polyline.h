#pragma once

#include "platform/kpx/Kpx/Objects/ArrayList.h"
#include "platform/kpx/Kpx/Objects/Curve.h"

namespace Kpx::Objects {

template <class T>
class ListOfPoints3D : public _ArrayList<vec3<T>> {};

// A chain of points, open or closed; the point list is edited in place.
// Default: no points, open.
template <class T>
class Polyline : public Curve<T> {
public:
    Polyline* Clone() const override { return new Polyline(*this); }
    SBox3 ModelBox() const override
    {
        SBox3 b;
        for (int i = 0; i < mPoints.Count(); ++i) b.IncludePoint(vec3<double>(mPoints[i].x, mPoints[i].y, mPoints[i].z));
        return b;
    }

    _ArrayList<vec3<T>>& Points() { return mPoints; }
    const _ArrayList<vec3<T>>& Points() const { return mPoints; }
    bool Closed() const { return mClosed; }
    void Closed(bool on) { mClosed = on; }

private:
    _ArrayList<vec3<T>> mPoints;
    bool mClosed = false;
};

} // namespace Kpx::Objects
