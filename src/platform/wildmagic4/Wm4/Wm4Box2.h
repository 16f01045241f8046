#pragma once

#include "platform/wildmagic4/Wm4/Wm4Vector2.h"

namespace Wm4 {

// An oriented 2D box: centre, two unit axes and the half extent along each.
template <class Real>
class Box2 {
public:
    Box2() = default;
    Box2(const Vector2<Real>& center, const Vector2<Real>& axis0, const Vector2<Real>& axis1, Real extent0,
         Real extent1)
        : Center(center), Axis{axis0, axis1}, Extent{extent0, extent1} {}

    Vector2<Real> Center;
    Vector2<Real> Axis[2];
    Real Extent[2] = {Real(0), Real(0)};
};

} // namespace Wm4
