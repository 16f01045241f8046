#pragma once

#include "platform/wildmagic4/Wm4/Wm4Ray3.h"
#include "platform/wildmagic4/Wm4/Wm4Triangle3.h"

namespace Wm4 {

// Ray against triangle, both faces; nothing is found behind the origin or
// for a ray parallel to the triangle's plane.
template <class Real>
class IntrRay3Triangle3 {
public:
    IntrRay3Triangle3(const Ray3<Real>& ray, const Triangle3<Real>& triangle) : m_ray(ray), m_triangle(triangle) {}

    bool Test();
    bool Find();
    Real GetRayT() const { return m_rayT; }
    Real GetTriB0() const { return m_bary[0]; }
    Real GetTriB1() const { return m_bary[1]; }
    Real GetTriB2() const { return m_bary[2]; }

private:
    Ray3<Real> m_ray;
    Triangle3<Real> m_triangle;
    Real m_rayT = Real(0);
    Real m_bary[3] = {Real(0), Real(0), Real(0)};
};

extern template class IntrRay3Triangle3<float>;
extern template class IntrRay3Triangle3<double>;

} // namespace Wm4
