#pragma once

#include "platform/wildmagic4/Wm4/Wm4Box3.h"
#include "platform/wildmagic4/Wm4/Wm4Ray3.h"

namespace Wm4 {

// Distance from a ray to a solid oriented box, with the closest points.
template <class Real>
class DistRay3Box3 {
public:
    DistRay3Box3(const Ray3<Real>& ray, const Box3<Real>& box) : m_ray(ray), m_box(box) {}

    Real Get();
    Real GetSquared();
    const Vector3<Real>& GetClosestPoint0() const { return m_closest0; }
    const Vector3<Real>& GetClosestPoint1() const { return m_closest1; }

private:
    Ray3<Real> m_ray;
    Box3<Real> m_box;
    Vector3<Real> m_closest0;
    Vector3<Real> m_closest1;
};

extern template class DistRay3Box3<float>;
extern template class DistRay3Box3<double>;

} // namespace Wm4
