#pragma once

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

namespace Wm4 {

template <class Real>
class Triangle3 {
public:
    Triangle3() = default;
    Triangle3(const Vector3<Real>& v0, const Vector3<Real>& v1, const Vector3<Real>& v2) : V{v0, v1, v2} {}

    Vector3<Real> V[3];
};

} // namespace Wm4
