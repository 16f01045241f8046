#include "sculpt/libgeometry/geometry/AnchoredPlane3.h"

#include <limits>

namespace gsk {

namespace {

template <typename Real>
Wm4::Vector3<Real> Unit(const Wm4::Vector3<Real>& v)
{
    Wm4::Vector3<Real> u = v;
    u.Normalize();
    return u;
}

} // namespace

template <typename Real>
AnchoredPlane3<Real>::AnchoredPlane3() : Origin(Real(0), Real(0), Real(0))
{
}

template <typename Real>
AnchoredPlane3<Real>::AnchoredPlane3(const Vec& vNormal, const Vec& vPoint)
    : Normal(vNormal), Constant(vNormal.Dot(vPoint)), Origin(vPoint)
{
}

template <typename Real>
AnchoredPlane3<Real>::AnchoredPlane3(const Vec& p0, const Vec& p1, const Vec& p2) : Origin(p0)
{
    Normal = Unit(Unit((p1 - p0).Cross(p2 - p0)));
    Constant = Normal.Dot(p0);
}

template <typename Real>
Wm4::Plane3<Real> AnchoredPlane3<Real>::MakePlane(const Vec& vNormal, const Vec& vPoint)
{
    return Wm4::Plane3<Real>(vNormal, vNormal.Dot(vPoint));
}

template <typename Real>
Wm4::Plane3<Real> AnchoredPlane3<Real>::GetPlane() const
{
    return Wm4::Plane3<Real>(Normal, Constant);
}

template <typename Real>
const typename AnchoredPlane3<Real>::Vec& AnchoredPlane3<Real>::GetOrigin() const
{
    return Origin;
}

template <typename Real>
typename AnchoredPlane3<Real>::Vec& AnchoredPlane3<Real>::GetOrigin()
{
    return Origin;
}

template <typename Real>
Real AnchoredPlane3<Real>::RayParameter(const Vec& p, const Vec& d) const
{
    const Real dDot = Normal.Dot(d);
    if (dDot == 0)
        return std::numeric_limits<Real>::max();
    return (Constant - Normal.Dot(p)) / dDot;
}

template <typename Real>
typename AnchoredPlane3<Real>::Vec AnchoredPlane3<Real>::ProjectPoint(const Vec& p) const
{
    return p - Normal * (Normal.Dot(p) - Constant);
}

template <typename Real>
typename AnchoredPlane3<Real>::Vec AnchoredPlane3<Real>::ProjectPointRadial(const Vec& p) const
{
    const Real eps = std::numeric_limits<Real>::epsilon();
    const Real r0 = (p - Origin).Length();
    if (r0 < eps)
        return Origin;
    const Vec q = ProjectPoint(p) - Origin;
    const Real r1 = q.Length();
    if (r1 < eps)
        return Origin;
    return Origin + q * (r0 / r1);
}

template class AnchoredPlane3<float>;
template class AnchoredPlane3<double>;

} // namespace gsk
