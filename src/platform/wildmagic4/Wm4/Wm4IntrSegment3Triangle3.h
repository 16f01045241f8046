#pragma once

#include "platform/wildmagic4/Wm4/Wm4Segment3.h"
#include "platform/wildmagic4/Wm4/Wm4Triangle3.h"

namespace Wm4 {

// Segment against triangle. Find gives one point where the segment crosses
// the triangle, or the end points of the part of a segment lying in the
// triangle's plane that is inside the triangle (one or two points).
template <class Real>
class IntrSegment3Triangle3 {
public:
    IntrSegment3Triangle3(const Segment3<Real>& segment, const Triangle3<Real>& triangle)
        : m_segment(segment), m_triangle(triangle) {}

    bool Find();
    int GetQuantity() const { return m_quantity; }
    const Vector3<Real>& GetPoint(int i) const { return m_points[i]; }

private:
    bool findCoplanar();

    Segment3<Real> m_segment;
    Triangle3<Real> m_triangle;
    int m_quantity = 0;
    Vector3<Real> m_points[2];
};

extern template class IntrSegment3Triangle3<float>;
extern template class IntrSegment3Triangle3<double>;

} // namespace Wm4
