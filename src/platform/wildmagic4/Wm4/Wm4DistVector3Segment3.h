#pragma once

#include "platform/wildmagic4/Wm4/Wm4Segment3.h"

namespace Wm4 {

// Distance from a point to a segment, with the closest point on the segment
// and its parameter from the segment's centre.
template <class Real>
class DistVector3Segment3 {
public:
    DistVector3Segment3(const Vector3<Real>& point, const Segment3<Real>& segment)
        : m_point(point), m_segment(segment) {}

    Real Get();
    Real GetSquared();
    const Vector3<Real>& GetClosestPoint0() const { return m_closest0; }
    const Vector3<Real>& GetClosestPoint1() const { return m_closest1; }
    Real GetSegmentParameter() const { return m_segmentParameter; }

private:
    Vector3<Real> m_point;
    Segment3<Real> m_segment;
    Vector3<Real> m_closest0;
    Vector3<Real> m_closest1;
    Real m_segmentParameter = Real(0);
};

extern template class DistVector3Segment3<float>;
extern template class DistVector3Segment3<double>;

} // namespace Wm4
