#pragma once

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

namespace Wm4 {

// An oriented box: centre, three unit axes and the half extent along each.
template <class Real>
class Box3 {
public:
    Box3() = default;
    Box3(const Vector3<Real>& center, const Vector3<Real>& axis0, const Vector3<Real>& axis1,
         const Vector3<Real>& axis2, Real extent0, Real extent1, Real extent2)
        : Center(center), Axis{axis0, axis1, axis2}, Extent{extent0, extent1, extent2} {}

    Vector3<Real> Center;
    Vector3<Real> Axis[3];
    Real Extent[3] = {Real(0), Real(0), Real(0)};
};

} // namespace Wm4
