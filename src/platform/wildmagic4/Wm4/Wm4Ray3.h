#pragma once

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

namespace Wm4 {

// Ray from Origin along Direction (expected unit length).
template <class Real>
class Ray3 {
public:
    Ray3() = default;
    Ray3(const Vector3<Real>& origin, const Vector3<Real>& direction) : Origin(origin), Direction(direction) {}

    Vector3<Real> Origin;
    Vector3<Real> Direction;
};

} // namespace Wm4
