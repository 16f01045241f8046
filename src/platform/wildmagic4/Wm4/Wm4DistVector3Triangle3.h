#pragma once

#include "platform/wildmagic4/Wm4/Wm4Triangle3.h"

namespace Wm4 {

// Distance from a point to a solid triangle, with the closest point on the
// triangle and its barycentric coordinates. A degenerate triangle gives the
// distance to its nearest edge point.
template <class Real>
class DistVector3Triangle3 {
public:
    DistVector3Triangle3(const Vector3<Real>& point, const Triangle3<Real>& triangle)
        : m_point(point), m_triangle(triangle) {}

    Real Get();
    Real GetSquared();
    const Vector3<Real>& GetClosestPoint0() const { return m_closest0; }
    const Vector3<Real>& GetClosestPoint1() const { return m_closest1; }
    Real GetTriangleBary(int i) const { return m_bary[i]; }

private:
    Vector3<Real> m_point;
    Triangle3<Real> m_triangle;
    Vector3<Real> m_closest0;
    Vector3<Real> m_closest1;
    Real m_bary[3] = {Real(0), Real(0), Real(0)};
};

extern template class DistVector3Triangle3<float>;
extern template class DistVector3Triangle3<double>;

} // namespace Wm4
