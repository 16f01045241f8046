#pragma once

#include "platform/wildmagic4/Wm4/Wm4Segment2.h"

namespace Wm4 {

// Intersection test of two 2D segments. Test is true when the lines cross at
// a point that lies within both segments (ends included), and also whenever
// the two segments lie on one line, touching or not. Segments whose
// directions are parallel within a small tolerance count as parallel.
template <class Real>
class IntrSegment2Segment2 {
public:
    enum Type { IT_EMPTY = 0, IT_POINT = 1, IT_SEGMENT = 2 };

    IntrSegment2Segment2(const Segment2<Real>& rkSegment0, const Segment2<Real>& rkSegment1)
        : m_rkSegment0(rkSegment0), m_rkSegment1(rkSegment1) {}

    bool Test();
    // Type of the last Test: empty, a crossing point, or collinear segments.
    int GetIntersectionType() const { return m_iIntersectionType; }
    int GetQuantity() const { return m_iQuantity; }

private:
    const Segment2<Real>& m_rkSegment0;
    const Segment2<Real>& m_rkSegment1;
    int m_iIntersectionType = IT_EMPTY;
    int m_iQuantity = 0;
};

extern template class IntrSegment2Segment2<float>;
extern template class IntrSegment2Segment2<double>;

} // namespace Wm4
