// Segment tests of the constrained triangulation, floating point in the
// triangulator's scalar type whatever predicate kind it uses.

#include "sculpt/libgeometry/mesh_processing/SegmentPredicates.h"

#include "platform/wildmagic4/Wm4/Wm4IntrSegment2Segment2.h"
#include "platform/wildmagic4/Wm4/Wm4Query2.h"

#include <utility>

namespace gsk {
namespace {

template <typename Real>
struct DegenerateLength {
    static constexpr Real value = Real(1e-6);
};
template <>
struct DegenerateLength<double> {
    static constexpr double value = 1e-12;
};

// Centre form of the segment from the lower to the higher index; a segment
// not longer than the degenerate length gets zero direction and extent.
template <typename Real>
Wm4::Segment2<Real> MakeSegment(const Wm4::Vector2<Real>* P, int a, int b)
{
    if (a > b)
        std::swap(a, b);
    Wm4::Vector2<Real> direction = P[b] - P[a];
    const Real length = direction.Length();
    Wm4::Segment2<Real> segment;
    segment.Origin = (P[a] + P[b]) * Real(0.5);
    if (length > DegenerateLength<Real>::value) {
        segment.Direction = direction / length;
        segment.Extent = length * Real(0.5);
    } else {
        segment.Direction = Wm4::Vector2<Real>(0, 0);
        segment.Extent = 0;
    }
    return segment;
}

} // namespace

template <typename Real>
int ProjectionInsideSegment(const Wm4::Query2<Real>& query, int p, int a, int b)
{
    if (a > b)
        std::swap(a, b);
    const Wm4::Vector2<Real>* P = query.GetVertices();
    const Wm4::Vector2<Real> d = P[b] - P[a];
    const Real t = (P[p] - P[a]).Dot(d);
    const Real lengthSquared = d.SquaredLength();
    if (t == Real(0) || t == lengthSquared)
        return 0;
    if (t < Real(0) || t > lengthSquared)
        return -1;
    return 1;
}

template <typename Real>
int SegmentsIntersect(const Wm4::Query2<Real>& query, int a, int b, int c, int d)
{
    const Wm4::Vector2<Real>* P = query.GetVertices();
    const Wm4::Segment2<Real> s0 = MakeSegment(P, a, b);
    const Wm4::Segment2<Real> s1 = MakeSegment(P, c, d);
    Wm4::IntrSegment2Segment2<Real> intersection(s0, s1);
    return intersection.Test() ? 1 : -1;
}

template int ProjectionInsideSegment<float>(const Wm4::Query2<float>&, int, int, int);
template int ProjectionInsideSegment<double>(const Wm4::Query2<double>&, int, int, int);
template int SegmentsIntersect<float>(const Wm4::Query2<float>&, int, int, int, int);
template int SegmentsIntersect<double>(const Wm4::Query2<double>&, int, int, int, int);

} // namespace gsk
