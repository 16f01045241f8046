#pragma once

#include "platform/wildmagic4/Wm4/Wm4Vector2.h"

namespace Wm4 {

// A 2D segment in centre form: Origin ± t·Direction for |t| ≤ Extent.
template <class Real>
class Segment2 {
public:
    Segment2() = default;
    Segment2(const Vector2<Real>& origin, const Vector2<Real>& direction, Real extent)
        : Origin(origin), Direction(direction), Extent(extent) {}

    Vector2<Real> GetPosEnd() const { return Origin + Direction * Extent; }
    Vector2<Real> GetNegEnd() const { return Origin - Direction * Extent; }

    Vector2<Real> Origin;
    Vector2<Real> Direction{Real(1), Real(0)};
    Real Extent = Real(0);
};

} // namespace Wm4
