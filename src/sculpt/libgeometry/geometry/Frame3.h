#pragma once
// A coordinate frame: origin, per-axis scale, and three unit axes, kept
// both as vectors and as the columns of a rotation matrix. Tools, strokes
// and change records place their local coordinates with it.

#include "platform/wildmagic4/Wm4/Wm4Matrix3.h"
#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

namespace gsk {

template <typename Real>
struct Frame3 {
    using Vector = Wm4::Vector3<Real>;

    Vector Origin{Real(0), Real(0), Real(0)};
    Vector Scale{Real(1), Real(1), Real(1)};
    // Row-major; its columns are the three axes.
    Wm4::Matrix3<Real> Rotation{false};
    Vector Axes[3] = {Vector(Real(1), Real(0), Real(0)), Vector(Real(0), Real(1), Real(0)),
                      Vector(Real(0), Real(0), Real(1))};

    // Origin at zero, unit scale, the coordinate axes.
    Frame3() = default;
    // Z is the normalized normal; X is a perpendicular built from the
    // normal's dominant components; Y completes the right-handed frame.
    Frame3(const Vector& vOrigin, const Vector& vNormal);

    // Normalizes each axis (a length of at most 1e-6 gives the zero vector),
    // stores them and writes them as the rotation's columns. Origin and
    // scale stay.
    void SetAxes(const Vector& a, const Vector& b, const Vector& c);

    // Replaces each axis by the matrix times the axis. With bRenormalize the
    // axes are rebuilt orthonormal (Y from Z x X, X from Z x Y, Z from X x Y),
    // each turned to point the way its rotated axis points. Origin and scale
    // stay.
    void Rotate(const Wm4::Matrix3<Real>& mRotation, bool bRenormalize);

    // Where the ray meets the plane through the origin perpendicular to
    // axis nAxis (0, 1, 2 for X, Y, Z). False, with vHit and *pT untouched,
    // when the ray direction is exactly parallel to the plane; otherwise the
    // hit and, when pT is given, the ray parameter of it.
    bool RayPlaneIntersection(const Vector& vRayOrigin, const Vector& vRayDirection, Vector& vHit, Real* pT,
                              int nAxis) const;

    // The point's coordinates in the plane of the two axes other than nAxis
    // ((nAxis + 1) mod 3, then (nAxis + 2) mod 3), relative to the origin.
    void ToPlaneUV(const Vector& vPoint, int nAxis, Real& u, Real& v) const;
    // Origin + u * axis (nAxis + 1) mod 3 + v * axis (nAxis + 2) mod 3.
    Vector FromPlaneUV(Real u, Real v, int nAxis) const;

    const Vector& X() const { return Axes[0]; }
    const Vector& Y() const { return Axes[1]; }
    const Vector& Z() const { return Axes[2]; }
};

using Frame3f = Frame3<float>;
using Frame3d = Frame3<double>;

extern template struct Frame3<float>;
extern template struct Frame3<double>;

} // namespace gsk
