#include "platform/wildmagic4/Wm4/Wm4IntrSegment3Triangle3.h"

#include "Wm5Convert.h"

#include <Wm5IntrSegment3Triangle3.h>

#include <algorithm>
#include <cmath>

namespace Wm4 {
namespace {

template <class Real>
Real relativeEpsilon()
{
    return sizeof(Real) == sizeof(float) ? Real(1e-5) : Real(1e-10);
}

} // namespace

template <class Real>
bool IntrSegment3Triangle3<Real>::Find()
{
    m_quantity = 0;
    const Wm5::Segment3<Real> segment = Detail::toWm5(m_segment);
    const Wm5::Triangle3<Real> triangle = Detail::toWm5(m_triangle);
    Wm5::IntrSegment3Triangle3<Real> query(segment, triangle);
    if (query.Find()) {
        m_quantity = 1;
        m_points[0] = Detail::fromWm5(query.GetPoint(0));
        return true;
    }
    // Wild Magic 5 reports nothing for a segment lying in the triangle's plane.
    return findCoplanar();
}

// Clips a segment that lies in the triangle's plane against the triangle's
// three edges, in the coordinate plane where the triangle is largest.
template <class Real>
bool IntrSegment3Triangle3<Real>::findCoplanar()
{
    const Vector3<Real>* v = m_triangle.V;
    const Vector3<Real> normal = (v[1] - v[0]).Cross(v[2] - v[0]);
    const Real normalLength = normal.Length();
    if (!(normalLength > Real(0))) return false;
    const Vector3<Real> p0 = m_segment.GetNegEnd();
    const Vector3<Real> p1 = m_segment.GetPosEnd();
    const Real scale = std::max({(v[1] - v[0]).Length(), (v[2] - v[0]).Length(), (p1 - p0).Length(), Real(1)});
    const Real tolerance = relativeEpsilon<Real>() * scale;
    if (std::fabs(normal.Dot(p0 - v[0])) / normalLength > tolerance ||
        std::fabs(normal.Dot(p1 - v[0])) / normalLength > tolerance)
        return false;

    // Drop the coordinate along which the normal is largest.
    int drop = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(normal[i]) > std::fabs(normal[drop])) drop = i;
    const int a = (drop + 1) % 3, b = (drop + 2) % 3;
    auto cross2 = [&](const Vector3<Real>& o, const Vector3<Real>& e, const Vector3<Real>& p) {
        return (e[a] - o[a]) * (p[b] - o[b]) - (e[b] - o[b]) * (p[a] - o[a]);
    };
    const Real orientation = cross2(v[0], v[1], v[2]) > Real(0) ? Real(1) : Real(-1);

    Real t0 = Real(0), t1 = Real(1);
    for (int i = 0; i < 3; ++i) {
        const Vector3<Real>& o = v[i];
        const Vector3<Real>& e = v[(i + 1) % 3];
        // Inside means orientation · cross2(o, e, p(t)) ≥ 0, linear in t.
        const Real f0 = orientation * cross2(o, e, p0);
        const Real f1 = orientation * cross2(o, e, p1);
        const Real edgeTolerance = tolerance * (e - o).Length();
        if (f0 < -edgeTolerance && f1 < -edgeTolerance) return false;
        if (f0 < -edgeTolerance || f1 < -edgeTolerance) {
            const Real t = f0 / (f0 - f1);
            if (f0 < f1) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) return false;
    const Vector3<Real> d = p1 - p0;
    m_points[0] = p0 + d * t0;
    m_quantity = 1;
    if (t1 > t0) {
        m_points[1] = p0 + d * t1;
        m_quantity = 2;
    }
    return true;
}

template class IntrSegment3Triangle3<float>;
template class IntrSegment3Triangle3<double>;

} // namespace Wm4
