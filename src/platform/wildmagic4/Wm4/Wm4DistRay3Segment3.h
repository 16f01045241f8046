#pragma once

#include "platform/wildmagic4/Wm4/Wm4Ray3.h"
#include "platform/wildmagic4/Wm4/Wm4Segment3.h"

namespace Wm4 {

// Distance between a ray and a segment. The ray parameter is at least 0; the
// segment parameter is measured from the segment's centre along its
// direction, within [-Extent, Extent].
template <class Real>
class DistRay3Segment3 {
public:
    DistRay3Segment3(const Ray3<Real>& ray, const Segment3<Real>& segment) : m_ray(ray), m_segment(segment) {}

    Real Get();
    Real GetSquared();
    const Vector3<Real>& GetClosestPoint0() const { return m_closest0; }
    const Vector3<Real>& GetClosestPoint1() const { return m_closest1; }
    Real GetRayParameter() const { return m_rayParameter; }
    Real GetSegmentParameter() const { return m_segmentParameter; }

private:
    Ray3<Real> m_ray;
    Segment3<Real> m_segment;
    Vector3<Real> m_closest0;
    Vector3<Real> m_closest1;
    Real m_rayParameter = Real(0);
    Real m_segmentParameter = Real(0);
};

extern template class DistRay3Segment3<float>;
extern template class DistRay3Segment3<double>;

} // namespace Wm4
