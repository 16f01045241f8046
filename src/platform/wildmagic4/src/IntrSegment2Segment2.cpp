// Segment-segment test in centre form: the lines' crossing parameters are
// compared with both extents; parallel segments intersect only when they
// lie on one line, whatever the gap between them.

#include "platform/wildmagic4/Wm4/Wm4IntrSegment2Segment2.h"

#include <cmath>

namespace Wm4 {
namespace {
template <class Real>
struct ParallelTolerance {
    static constexpr Real value = Real(1e-6);
};
template <>
struct ParallelTolerance<double> {
    static constexpr double value = 1e-8;
};
} // namespace

template <class Real>
bool IntrSegment2Segment2<Real>::Test()
{
    const Real tolerance = ParallelTolerance<Real>::value;
    const Vector2<Real> originDiff = m_rkSegment1.Origin - m_rkSegment0.Origin;
    const Real crossDirections = m_rkSegment0.Direction.DotPerp(m_rkSegment1.Direction);
    m_iQuantity = 0;
    if (std::fabs(crossDirections) > tolerance) {
        const Real s0 = originDiff.DotPerp(m_rkSegment1.Direction) / crossDirections;
        const Real s1 = originDiff.DotPerp(m_rkSegment0.Direction) / crossDirections;
        if (std::fabs(s0) <= m_rkSegment0.Extent && std::fabs(s1) <= m_rkSegment1.Extent) {
            m_iIntersectionType = IT_POINT;
            m_iQuantity = 1;
        } else {
            m_iIntersectionType = IT_EMPTY;
        }
        return m_iIntersectionType != IT_EMPTY;
    }
    Vector2<Real> offset = originDiff;
    offset.Normalize();
    if (std::fabs(offset.DotPerp(m_rkSegment1.Direction)) <= tolerance) {
        m_iIntersectionType = IT_SEGMENT;
        m_iQuantity = 2;
        return true;
    }
    m_iIntersectionType = IT_EMPTY;
    return false;
}

template class IntrSegment2Segment2<float>;
template class IntrSegment2Segment2<double>;

} // namespace Wm4
