#include "sculpt/libgeometry/geometry/VectorUtil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>

namespace gsk {

namespace {

template <typename Real, template <typename> class Vec>
Vec<double> Widen(const Vec<Real>& v)
{
    Vec<double> r;
    for (unsigned k = 0; k < sizeof(Vec<Real>) / sizeof(Real); ++k)
        r[k] = double(v[k]);
    return r;
}

double Area2(const Wm4::Vector2<double>& a, const Wm4::Vector2<double>& b, const Wm4::Vector2<double>& c)
{
    const auto u = b - a, v = c - a;
    const double d = u.Dot(u) * v.Dot(v) - u.Dot(v) * u.Dot(v);
    return 0.5 * std::sqrt(d > 0 ? d : 0.0);
}

double Area3(const Wm4::Vector3<double>& a, const Wm4::Vector3<double>& b, const Wm4::Vector3<double>& c)
{
    const auto n = (b - a).Cross(c - a);
    return 0.5 * std::sqrt(n.Dot(n));
}

template <typename Vec>
typename std::remove_cvref_t<decltype(std::declval<Vec>()[0])> Aspect(const Vec& a, const Vec& b, const Vec& c)
{
    using Real = std::remove_cvref_t<decltype(a[0])>;
    const Vec ab = a - b, bc = b - c, ca = c - a;
    const Real l1 = std::sqrt(ab.Dot(ab)), l2 = std::sqrt(bc.Dot(bc)), l3 = std::sqrt(ca.Dot(ca));
    const Real s = (l1 + l2 + l3) / 2;
    return l1 * l2 * l3 / (8 * (s - l1) * (s - l2) * (s - l3));
}

template <typename Real>
Wm4::Vector3<Real> UnitOrZero(Wm4::Vector3<Real> v)
{
    const Real fLength = std::sqrt(v.Dot(v));
    const Real fTolerance = std::is_same_v<Real, float> ? Real(1e-6) : Real(1e-12);
    if (!(fLength > fTolerance))
        return Wm4::Vector3<Real>(0, 0, 0);
    return v * (Real(1) / fLength);
}

template <typename Real>
void SetIdentity(Wm4::Matrix3<Real>& m)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m(r, c) = (r == c) ? Real(1) : Real(0);
}

// Core of both rotation builders: the half-turn axis for antiparallel inputs
// is the caller's choice.
template <typename Real>
void AlignmentRotation(const Wm4::Vector3<Real>& a, const Wm4::Vector3<Real>& b, const Wm4::Vector3<Real>& vHalfTurnAxis,
                       Real fSign, Wm4::Matrix3<Real>& m)
{
    Wm4::Vector3<Real> n = a.Cross(b);
    const Real eps = std::numeric_limits<Real>::epsilon();
    if (n.Dot(n) > eps) {
        n = UnitOrZero(n);
        const Real k = a.Dot(b) / std::sqrt(b.Dot(b));
        Real fAngle;
        if (k <= Real(-1) || std::isnan(k))
            fAngle = std::numbers::pi_v<Real>;
        else if (k >= Real(1))
            fAngle = 0;
        else
            fAngle = std::acos(k);
        m.FromAxisAngle(n, fSign * fAngle);
    } else if (a.Dot(b) < 0) {
        m.FromAxisAngle(vHalfTurnAxis, fSign * std::numbers::pi_v<Real>);
    } else {
        SetIdentity(m);
    }
}

} // namespace

float TriangleArea(const Wm4::Vector2<float>& a, const Wm4::Vector2<float>& b, const Wm4::Vector2<float>& c)
{
    return float(Area2(Widen(a), Widen(b), Widen(c)));
}
float TriangleArea(const Wm4::Vector3<float>& a, const Wm4::Vector3<float>& b, const Wm4::Vector3<float>& c)
{
    return float(Area3(Widen(a), Widen(b), Widen(c)));
}
double TriangleArea(const Wm4::Vector2<double>& a, const Wm4::Vector2<double>& b, const Wm4::Vector2<double>& c)
{
    return Area2(a, b, c);
}
double TriangleArea(const Wm4::Vector3<double>& a, const Wm4::Vector3<double>& b, const Wm4::Vector3<double>& c)
{
    return Area3(a, b, c);
}

float TriangleAspectRatio(const Wm4::Vector2<float>& a, const Wm4::Vector2<float>& b, const Wm4::Vector2<float>& c)
{
    return float(Aspect(Widen(a), Widen(b), Widen(c)));
}
float TriangleAspectRatio(const Wm4::Vector3<float>& a, const Wm4::Vector3<float>& b, const Wm4::Vector3<float>& c)
{
    return float(Aspect(Widen(a), Widen(b), Widen(c)));
}
double TriangleAspectRatio(const Wm4::Vector2<double>& a, const Wm4::Vector2<double>& b, const Wm4::Vector2<double>& c)
{
    return Aspect(a, b, c);
}
double TriangleAspectRatio(const Wm4::Vector3<double>& a, const Wm4::Vector3<double>& b, const Wm4::Vector3<double>& c)
{
    return Aspect(a, b, c);
}

void EmptyBox3(Box3f& box)
{
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = FLT_MAX;
        box.Max[i] = -FLT_MAX;
    }
}

void BoxContain(Box3f& box, const Vector3f& vPoint)
{
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = std::min(box.Min[i], vPoint[i]);
        box.Max[i] = std::max(box.Max[i], vPoint[i]);
    }
}

bool BoxContainsPoint(const Box3f& box, float x, float y, float z)
{
    return box.Min[0] <= x && x <= box.Max[0] && box.Min[1] <= y && y <= box.Max[1] && box.Min[2] <= z &&
           z <= box.Max[2];
}

template <typename Real>
void MakeAlignmentRotation(const Wm4::Vector3<Real>& a, const Wm4::Vector3<Real>& b, Wm4::Matrix3<Real>& m)
{
    const Wm4::Vector3<Real> u = UnitOrZero(a);
    Wm4::Vector3<Real> perp;
    if (std::abs(u[0]) >= std::abs(u[1]) && std::abs(u[0]) >= std::abs(u[2]))
        perp = Wm4::Vector3<Real>(-u[1], u[0], 0);
    else
        perp = Wm4::Vector3<Real>(0, u[2], -u[1]);
    AlignmentRotation(a, b, UnitOrZero(perp), Real(1), m);
}

template <typename Real>
void MakeRotationFromZ(const Wm4::Vector3<Real>& v, Wm4::Matrix3<Real>& m, bool bInverse)
{
    AlignmentRotation(Wm4::Vector3<Real>(0, 0, 1), v, Wm4::Vector3<Real>(1, 0, 0), bInverse ? Real(-1) : Real(1), m);
}

template void MakeAlignmentRotation<float>(const Wm4::Vector3<float>&, const Wm4::Vector3<float>&, Wm4::Matrix3<float>&);
template void MakeAlignmentRotation<double>(const Wm4::Vector3<double>&, const Wm4::Vector3<double>&, Wm4::Matrix3<double>&);
template void MakeRotationFromZ<float>(const Wm4::Vector3<float>&, Wm4::Matrix3<float>&, bool);
template void MakeRotationFromZ<double>(const Wm4::Vector3<double>&, Wm4::Matrix3<double>&, bool);

} // namespace gsk
