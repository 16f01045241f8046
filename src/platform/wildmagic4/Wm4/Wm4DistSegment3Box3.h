#pragma once

#include "platform/wildmagic4/Wm4/Wm4Box3.h"
#include "platform/wildmagic4/Wm4/Wm4Segment3.h"

namespace Wm4 {

// Distance from a segment to a solid oriented box, with the closest points.
template <class Real>
class DistSegment3Box3 {
public:
    DistSegment3Box3(const Segment3<Real>& segment, const Box3<Real>& box) : m_segment(segment), m_box(box) {}

    Real Get();
    Real GetSquared();
    const Vector3<Real>& GetClosestPoint0() const { return m_closest0; }
    const Vector3<Real>& GetClosestPoint1() const { return m_closest1; }

private:
    Segment3<Real> m_segment;
    Box3<Real> m_box;
    Vector3<Real> m_closest0;
    Vector3<Real> m_closest1;
};

extern template class DistSegment3Box3<float>;
extern template class DistSegment3Box3<double>;

} // namespace Wm4
