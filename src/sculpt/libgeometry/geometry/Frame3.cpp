#include "sculpt/libgeometry/geometry/Frame3.h"

#include <cmath>

namespace gsk {

template <typename Real>
Frame3<Real>::Frame3(const Vector& vOrigin, const Vector& vNormal) : Origin(vOrigin)
{
    Vector z = vNormal;
    z.Normalize();
    // The same perpendicular as the mesh's local frames, so that frames
    // built here and there around one normal agree.
    Vector x = std::fabs(z.X()) >= std::fabs(z.Y()) && std::fabs(z.X()) >= std::fabs(z.Z())
                   ? Vector(-z.Y(), z.X(), Real(0))
                   : Vector(Real(0), z.Z(), -z.Y());
    x.Normalize();
    SetAxes(x, z.Cross(x), z);
}

template <typename Real>
void Frame3<Real>::SetAxes(const Vector& a, const Vector& b, const Vector& c)
{
    const Vector* in[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
        Axes[k] = *in[k];
        Axes[k].Normalize();
        for (int row = 0; row < 3; ++row)
            Rotation(row, k) = Axes[k][row];
    }
}

template <typename Real>
void Frame3<Real>::Rotate(const Wm4::Matrix3<Real>& mRotation, bool bRenormalize)
{
    const Vector x = mRotation * Axes[0], y = mRotation * Axes[1], z = mRotation * Axes[2];
    if (!bRenormalize) {
        SetAxes(x, y, z);
        return;
    }
    // Each rebuilt axis keeps the side of its rotated counterpart, so the
    // frame keeps the handedness it had.
    auto alongside = [](Vector v, const Vector& reference) {
        v.Normalize();
        return v.Dot(reference) < Real(0) ? -v : v;
    };
    const Vector newY = alongside(z.Cross(x), y);
    const Vector newX = alongside(z.Cross(newY), x);
    const Vector newZ = alongside(newX.Cross(newY), z);
    SetAxes(newX, newY, newZ);
}

template <typename Real>
bool Frame3<Real>::RayPlaneIntersection(const Vector& vRayOrigin, const Vector& vRayDirection, Vector& vHit,
                                        Real* pT, int nAxis) const
{
    const Vector& a = Axes[nAxis];
    const Real fDenominator = a.Dot(vRayDirection);
    if (fDenominator == Real(0))
        return false;
    const Real t = (a.Dot(Origin) - a.Dot(vRayOrigin)) / fDenominator;
    vHit = vRayOrigin + vRayDirection * t;
    if (pT)
        *pT = t;
    return true;
}

template struct Frame3<float>;
template struct Frame3<double>;

} // namespace gsk
