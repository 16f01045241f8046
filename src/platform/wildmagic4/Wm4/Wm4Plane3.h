#pragma once

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

namespace Wm4 {

// The plane Dot(Normal, X) = Constant.
template <class Real>
class Plane3 {
public:
    Plane3() = default;
    Plane3(const Vector3<Real>& normal, Real constant) : Normal(normal), Constant(constant) {}

    Vector3<Real> Normal;
    Real Constant = Real(0);
};

} // namespace Wm4
