#pragma once
// A plane that also remembers a point on it (its anchor).

#include "platform/wildmagic4/Wm4/Wm4Plane3.h"
#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

namespace gsk {

template <typename Real>
class AnchoredPlane3
{
public:
    using Vec = Wm4::Vector3<Real>;

    // Origin (0, 0, 0); normal and constant unset.
    AnchoredPlane3();
    // Normal unchanged (not normalized), constant normal . point.
    AnchoredPlane3(const Vec& vNormal, const Vec& vPoint);
    // Through three points; origin p0.
    AnchoredPlane3(const Vec& p0, const Vec& p1, const Vec& p2);

    static Wm4::Plane3<Real> MakePlane(const Vec& vNormal, const Vec& vPoint);
    Wm4::Plane3<Real> GetPlane() const;
    const Vec& GetOrigin() const;
    Vec& GetOrigin();
    // MAX when the direction is parallel to the plane.
    Real RayParameter(const Vec& p, const Vec& d) const;
    Vec ProjectPoint(const Vec& p) const;
    Vec ProjectPointRadial(const Vec& p) const;

    Vec Normal;
    Real Constant;
    Vec Origin;
};

using AnchoredPlane3f = AnchoredPlane3<float>;
using AnchoredPlane3d = AnchoredPlane3<double>;

extern template class AnchoredPlane3<float>;
extern template class AnchoredPlane3<double>;

} // namespace gsk
