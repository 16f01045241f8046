#pragma once
// Small value functions on points, triangles and boxes. Boxes are laid out as
// all minimum coordinates followed by all maximum coordinates (2D: min x,
// min y, max x, max y; 3D: min x, y, z, then max x, y, z).

#include "sculpt/libgeometry/base/MatrixTypes.h"
#include "sculpt/libgeometry/base/VectorTypes.h"

#include <type_traits>

namespace gsk {

// Area of triangle abc. The float forms compute in double precision.
float TriangleArea(const Wm4::Vector2<float>& a, const Wm4::Vector2<float>& b, const Wm4::Vector2<float>& c);
float TriangleArea(const Wm4::Vector3<float>& a, const Wm4::Vector3<float>& b, const Wm4::Vector3<float>& c);
double TriangleArea(const Wm4::Vector2<double>& a, const Wm4::Vector2<double>& b, const Wm4::Vector2<double>& c);
double TriangleArea(const Wm4::Vector3<double>& a, const Wm4::Vector3<double>& b, const Wm4::Vector3<double>& c);

// Circumradius over twice the inradius: 1 for an equilateral triangle.
// Degenerate triangles give an infinite or NaN result.
float TriangleAspectRatio(const Wm4::Vector2<float>& a, const Wm4::Vector2<float>& b, const Wm4::Vector2<float>& c);
float TriangleAspectRatio(const Wm4::Vector3<float>& a, const Wm4::Vector3<float>& b, const Wm4::Vector3<float>& c);
double TriangleAspectRatio(const Wm4::Vector2<double>& a, const Wm4::Vector2<double>& b, const Wm4::Vector2<double>& c);
double TriangleAspectRatio(const Wm4::Vector3<double>& a, const Wm4::Vector3<double>& b, const Wm4::Vector3<double>& c);

// Weights of p with respect to a, b, c (of its projection in 3D). A
// degenerate triangle is not checked.
template <typename Vec, typename Real>
void BarycentricCoords(const Vec& a, const Vec& b, const Vec& c, const Vec& p, Real& wa, Real& wb, Real& wc);

// Box of count >= 1 points.
template <typename Real, template <typename> class Vec>
void PointsBounds(const Vec<Real>* pPoints, int nCount, Real* pBox);

template <typename Real>
void TriangleBounds(Real* pBox, const Wm4::Vector3<Real>& a, const Wm4::Vector3<Real>& b, const Wm4::Vector3<Real>& c);

// Centre of a box; integer boxes truncate.
template <typename Real>
Wm4::Vector2<Real> BoxCenter(const Real (&pBox)[4]);
template <typename Real>
Wm4::Vector3<Real> BoxCenter(const Real (&pBox)[6]);

template <typename T>
T Clamp(T value, T lo, T hi)
{
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

// The empty float box: every minimum +FLT_MAX, every maximum -FLT_MAX.
void EmptyBox3(Box3f& box);
// Grows the box so that it contains the point.
void BoxContain(Box3f& box, const Vector3f& vPoint);
// Minimum <= coordinate <= maximum on all three axes.
bool BoxContainsPoint(const Box3f& box, float x, float y, float z);

// Rotation taking unit direction a onto direction b (b need not be unit).
template <typename Real>
void MakeAlignmentRotation(const Wm4::Vector3<Real>& a, const Wm4::Vector3<Real>& b, Wm4::Matrix3<Real>& m);

// Rotation taking +Z onto v, or v back onto +Z with bInverse.
template <typename Real>
void MakeRotationFromZ(const Wm4::Vector3<Real>& v, Wm4::Matrix3<Real>& m, bool bInverse);

// ---- templates ----

template <typename Vec, typename Real>
void BarycentricCoords(const Vec& a, const Vec& b, const Vec& c, const Vec& p, Real& wa, Real& wb, Real& wc)
{
    const Vec e0 = a - c, e1 = b - c, w = p - c;
    const Real d00 = e0.Dot(e0), d11 = e1.Dot(e1), d01 = e0.Dot(e1);
    const Real dw0 = w.Dot(e0), dw1 = w.Dot(e1);
    const Real D = d00 * d11 - d01 * d01;
    wa = (dw0 * d11 - dw1 * d01) / D;
    wb = (dw1 * d00 - dw0 * d01) / D;
    wc = Real(1) - wa - wb;
}

template <typename Real, template <typename> class Vec>
void PointsBounds(const Vec<Real>* pPoints, int nCount, Real* pBox)
{
    constexpr int N = sizeof(Vec<Real>) / sizeof(Real);
    for (int k = 0; k < N; ++k)
        pBox[k] = pBox[N + k] = pPoints[0][k];
    for (int i = 1; i < nCount; ++i)
        for (int k = 0; k < N; ++k) {
            if (pPoints[i][k] < pBox[k])
                pBox[k] = pPoints[i][k];
            if (pPoints[i][k] > pBox[N + k])
                pBox[N + k] = pPoints[i][k];
        }
}

template <typename Real>
void TriangleBounds(Real* pBox, const Wm4::Vector3<Real>& a, const Wm4::Vector3<Real>& b, const Wm4::Vector3<Real>& c)
{
    const Wm4::Vector3<Real> pts[3] = {a, b, c};
    PointsBounds<Real, Wm4::Vector3>(pts, 3, pBox);
}

template <typename Real>
Wm4::Vector2<Real> BoxCenter(const Real (&pBox)[4])
{
    if constexpr (std::is_integral_v<Real>)
        return Wm4::Vector2<Real>((pBox[0] + pBox[2]) / 2, (pBox[1] + pBox[3]) / 2);
    else
        return Wm4::Vector2<Real>((pBox[0] + pBox[2]) * Real(0.5), (pBox[1] + pBox[3]) * Real(0.5));
}

template <typename Real>
Wm4::Vector3<Real> BoxCenter(const Real (&pBox)[6])
{
    if constexpr (std::is_integral_v<Real>)
        return Wm4::Vector3<Real>((pBox[0] + pBox[3]) / 2, (pBox[1] + pBox[4]) / 2, (pBox[2] + pBox[5]) / 2);
    else
        return Wm4::Vector3<Real>((pBox[0] + pBox[3]) * Real(0.5), (pBox[1] + pBox[4]) * Real(0.5),
                                  (pBox[2] + pBox[5]) * Real(0.5));
}

extern template void MakeAlignmentRotation<float>(const Wm4::Vector3<float>&, const Wm4::Vector3<float>&, Wm4::Matrix3<float>&);
extern template void MakeAlignmentRotation<double>(const Wm4::Vector3<double>&, const Wm4::Vector3<double>&, Wm4::Matrix3<double>&);
extern template void MakeRotationFromZ<float>(const Wm4::Vector3<float>&, Wm4::Matrix3<float>&, bool);
extern template void MakeRotationFromZ<double>(const Wm4::Vector3<double>&, Wm4::Matrix3<double>&, bool);

} // namespace gsk
