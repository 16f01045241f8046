#pragma once

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

namespace Wm4 {

// A segment in centre form: Origin ± t·Direction for |t| ≤ Extent, Direction
// of unit length.
template <class Real>
class Segment3 {
public:
    Segment3() = default;
    Segment3(const Vector3<Real>& origin, const Vector3<Real>& direction, Real extent)
        : Origin(origin), Direction(direction), Extent(extent) {}

    // The segment from p0 to p1; a point-sized segment gets direction (1, 0, 0)
    // and extent 0.
    static Segment3 FromEndpoints(const Vector3<Real>& p0, const Vector3<Real>& p1)
    {
        const Vector3<Real> d = p1 - p0;
        const Real length = d.Length();
        const Vector3<Real> direction = length > Real(0) ? d * (Real(1) / length) : Vector3<Real>(1, 0, 0);
        return Segment3((p0 + p1) * Real(0.5), direction, length * Real(0.5));
    }

    Vector3<Real> GetPosEnd() const { return Origin + Direction * Extent; }
    Vector3<Real> GetNegEnd() const { return Origin - Direction * Extent; }

    Vector3<Real> Origin;
    Vector3<Real> Direction{Real(1), Real(0), Real(0)};
    Real Extent = Real(0);
};

} // namespace Wm4
