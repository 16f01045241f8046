#pragma once
// Two 2D segment tests of the constrained triangulation, over the vertex
// array of the triangulator's predicate object, in its scalar type.

namespace Wm4 {
template <class Real>
class Query2;
}

namespace gsk {

// With a and b in ascending order, d = P[b] - P[a], t = (P[p] - P[a]) . d:
// 0 when t is 0 or |d|^2 (also for a zero-length segment), -1 outside,
// +1 when the projection of p falls strictly between a and b.
template <typename Real>
int ProjectionInsideSegment(const Wm4::Query2<Real>& query, int p, int a, int b);

// The same test under the name the rest of the library knows it by: where
// point p projects onto segment (a, b).
template <typename Real>
inline int ClassifyPointOnSegment(const Wm4::Query2<Real>& query, int p, int a, int b)
{
    return ProjectionInsideSegment(query, p, a, b);
}

// +1 when segments (a, b) and (c, d) intersect (ends included, or they lie
// on one line), -1 otherwise.
template <typename Real>
int SegmentsIntersect(const Wm4::Query2<Real>& query, int a, int b, int c, int d);

extern template int ProjectionInsideSegment<float>(const Wm4::Query2<float>&, int, int, int);
extern template int ProjectionInsideSegment<double>(const Wm4::Query2<double>&, int, int, int);
extern template int SegmentsIntersect<float>(const Wm4::Query2<float>&, int, int, int, int);
extern template int SegmentsIntersect<double>(const Wm4::Query2<double>&, int, int, int, int);

} // namespace gsk
