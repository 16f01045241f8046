#pragma once
// Small value functions on points, triangles and boxes. Boxes are laid out as
// all minimum coordinates followed by all maximum coordinates (2D: min x,
// min y, max x, max y; 3D: min x, y, z, then max x, y, z).

#include "sculpt/libgeometry/base/MatrixTypes.h"
#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/BoxTypes.h"

#include "platform/wildmagic4/Wm4/Wm4Box3.h"

#include <type_traits>

namespace Wm4 {
template <class Real>
class Box2;
}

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

// ---- boxes, distances, angles and triangle measures ----
// Every family is overloaded on element type and dimension. Empty box:
// minimum +MAX, maximum -MAX (integers: 2147483647 and -2147483647);
// infinite box: the reverse. An empty box absorbs its first point or box.
// Normalizing: a float vector not longer than 1e-6, a double vector not
// longer than 1e-12, becomes the zero vector with length 0.

// max - min.
Vector2i BoxDiagonal(const Box2i& box);
Vector3i BoxDiagonal(const Box3i& box);
Vector2f BoxDiagonal(const Box2f& box);
Vector3f BoxDiagonal(const Box3f& box);
Vector2d BoxDiagonal(const Box2d& box);
Vector3d BoxDiagonal(const Box3d& box);
// max[i] - min[i]; no range test on i.
int BoxDimension(const Box2i& box, int i);
int BoxDimension(const Box3i& box, int i);
float BoxDimension(const Box2f& box, int i);
float BoxDimension(const Box3f& box, int i);
double BoxDimension(const Box2d& box, int i);
double BoxDimension(const Box3d& box, int i);
// Largest extent, never below 0.
int BoxMaxDim(const Box2i& box);
int BoxMaxDim(const Box3i& box);
float BoxMaxDim(const Box2f& box);
float BoxMaxDim(const Box3f& box);
double BoxMaxDim(const Box2d& box);
double BoxMaxDim(const Box3d& box);
// Smallest extent (float and double cap the first extent at MAX first).
int BoxMinDim(const Box2i& box);
int BoxMinDim(const Box3i& box);
float BoxMinDim(const Box2f& box);
float BoxMinDim(const Box3f& box);
double BoxMinDim(const Box2d& box);
double BoxMinDim(const Box3d& box);
// Closed box: min[i] <= p[i] <= max[i] on every axis.
bool BoxContainsPoint(const Box2f& box, const Vector2f& p);
bool BoxContainsPoint(const Box3f& box, const Vector3f& p);
bool BoxContainsPoint(const Box2d& box, const Vector2d& p);
bool BoxContainsPoint(const Box3d& box, const Vector3d& p);
bool BoxContainsPoint(const Box2f& box, float x, float y);
// With d = p - centre: |d . axis[k]| <= extent[k] for every axis.
bool OrientedBoxContainsPoint(const Wm4::Box2<float>& box, const Vector2f& p);
bool OrientedBoxContainsPoint(const Wm4::Box3<float>& box, const Vector3f& p);
bool OrientedBoxContainsPoint(const Wm4::Box2<double>& box, const Vector2d& p);
bool OrientedBoxContainsPoint(const Wm4::Box3<double>& box, const Vector3d& p);
// Grow a box in place to include a point.
void BoxContain(Box3i& box, const Vector3i& p);
void BoxContain(Box3d& box, const Vector3d& p);
void Box2Contain(Box2i& box, const Vector2i& p);
void Box2Contain(Box2f& box, const Vector2f& p);
void Box2Contain(Box2d& box, const Vector2d& p);
// Grow a box in place to include another box.
void BoxUnion(Box3i& box, const Box3i& other);
void BoxUnion(Box2f& box, const Box2f& other);
void BoxUnion(Box3f& box, const Box3f& other);
void BoxUnion(Box2d& box, const Box2d& other);
void BoxUnion(Box3d& box, const Box3d& other);
// Relative: adds the offset to both corners; otherwise moves the minimum
// corner onto the point, keeping the size.
void BoxTranslate(Box2i& box, const Vector2i& p, bool bRelative);
void BoxTranslate(Box3i& box, const Vector3i& p, bool bRelative);
void BoxTranslate(Box2f& box, const Vector2f& p, bool bRelative);
void BoxTranslate(Box3f& box, const Vector3f& p, bool bRelative);
void BoxTranslate(Box2d& box, const Vector2d& p, bool bRelative);
void BoxTranslate(Box3d& box, const Vector3d& p, bool bRelative);
void BoxTranslate(Box2i& box, int x, int y, bool bRelative);
void BoxTranslate(Box3i& box, int x, int y, int z, bool bRelative);
void BoxTranslate(Box2f& box, float x, float y, bool bRelative);
void BoxTranslate(Box3f& box, float x, float y, float z, bool bRelative);
void BoxTranslate(Box2d& box, double x, double y, bool bRelative);
void BoxTranslate(Box3d& box, double x, double y, double z, bool bRelative);
// min = p - r, max = p + r.
Box3f CubeAroundPoint(const Vector3f& p, float r);
Box3d CubeAroundPoint(const Vector3d& p, double r);
// (min[i], min[j], max[i], max[j]) of a 3D box.
Box2f BoxAxes2(const Box3f& box, int i, int j);
Box2d BoxAxes2(const Box3d& box, int i, int j);
// (v[i], v[j]).
Vector2f PickAxes2(const Vector3f& v, int i, int j);
Vector2d PickAxes2(const Vector3d& v, int i, int j);
// Zero 3D vector with component i = v.x and component j = v.y.
Vector3f EmbedVector2(const Vector2f& v, int i, int j);
Vector3d EmbedVector2(const Vector2d& v, int i, int j);
void EmptyBox2(Box2i& box);
void EmptyBox2(Box2f& box);
void EmptyBox2(Box2d& box);
void EmptyBox3(Box3d& box);
void InfiniteBox2(Box2i& box);
void InfiniteBox2(Box2f& box);
void InfiniteBox2(Box2d& box);
void InfiniteBox3(Box3f& box);
void InfiniteBox3(Box3d& box);
// All three components -FLT_MAX (start value of a running maximum).
Vector3f LowestVector3();

// Float members compute in double and return float.
float PointDistance(const Vector2f& a, const Vector2f& b);
float PointDistance(const Vector3f& a, const Vector3f& b);
double PointDistance(const Vector2d& a, const Vector2d& b);
double PointDistance(const Vector3d& a, const Vector3d& b);
float PointDistanceSquared(const Vector2f& a, const Vector2f& b);
float PointDistanceSquared(const Vector3f& a, const Vector3f& b);
double PointDistanceSquared(const Vector2d& a, const Vector2d& b);
double PointDistanceSquared(const Vector3d& a, const Vector3d& b);
float ManhattanDistance(const Vector2f& a, const Vector2f& b);
float ManhattanDistance(const Vector3f& a, const Vector3f& b);
double ManhattanDistance(const Vector2d& a, const Vector2d& b);
double ManhattanDistance(const Vector3d& a, const Vector3d& b);
float L1Norm(const Vector2f& v);
float L1Norm(const Vector3f& v);
double L1Norm(const Vector2d& v);
double L1Norm(const Vector3d& v);
// acos of the dot product clamped to [-1, 1]; expects unit vectors.
float VectorAngle(const Vector2f& a, const Vector2f& b);
float VectorAngle(const Vector3f& a, const Vector3f& b);
double VectorAngle(const Vector2d& a, const Vector2d& b);
double VectorAngle(const Vector3d& a, const Vector3d& b);
// a . b strictly above the threshold.
bool DotAbove(const Vector3f& a, const Vector3f& b, float fThreshold);
bool DotAbove(const Vector3d& a, const Vector3d& b, double dThreshold);
// cos / sin of the angle between a and b; parallel or zero vectors give an
// infinite or NaN result.
float CotAngle(const Vector3f& a, const Vector3f& b);
double CotAngle(const Vector3d& a, const Vector3d& b);
Vector3f UnitCross(const Vector3f& a, const Vector3f& b);
Vector3d UnitCross(const Vector3d& a, const Vector3d& b);
Vector2f Normalized(const Vector2f& v);
Vector3f Normalized(const Vector3f& v);
Vector2d Normalized(const Vector2d& v);
Vector3d Normalized(const Vector3d& v);
// Scales v to unit length in place and returns its former length (0, and
// the zero vector, at 1e-12 or less).
double Vector3dNormalize(Vector3d& v);
// |a[i] - b[i]| < eps on every axis; an eps of 0 becomes the smallest normal
// value of the type.
bool ApproxEqual(const Vector3f& a, const Vector3f& b, float eps);
bool ApproxEqual(const Vector3d& a, const Vector3d& b, double eps);
bool MatrixApproxEqual(const Wm4::Matrix3<float>& A, const Wm4::Matrix3<float>& B, float eps);
bool MatrixApproxEqual(const Wm4::Matrix3<double>& A, const Wm4::Matrix3<double>& B, double eps);
float MatrixMaxAbs(const Wm4::Matrix3<float>& M);
double MatrixMaxAbs(const Wm4::Matrix3<double>& M);
float MatrixFrobeniusNorm(const Wm4::Matrix3<float>& M);
double MatrixFrobeniusNorm(const Wm4::Matrix3<double>& M);
// 4x4 homogeneous matrix, column by column: out[r + 4c] = M[r][c].
void MatrixToColumnMajor4(const Wm4::Matrix3<float>& M, float out[16]);
void MatrixToColumnMajor4(const Wm4::Matrix3<double>& M, double out[16]);

// One squared side longer than the sum of the other two.
bool IsObtuse(const Vector2f& a, const Vector2f& b, const Vector2f& c);
bool IsObtuse(const Vector3f& a, const Vector3f& b, const Vector3f& c);
bool IsObtuse(const Vector2d& a, const Vector2d& b, const Vector2d& c);
bool IsObtuse(const Vector3d& a, const Vector3d& b, const Vector3d& c);
// Longest over shortest of the lengths of three vectors.
float EdgeLengthRatio(const Vector2f& a, const Vector2f& b, const Vector2f& c);
float EdgeLengthRatio(const Vector3f& a, const Vector3f& b, const Vector3f& c);
double EdgeLengthRatio(const Vector2d& a, const Vector2d& b, const Vector2d& c);
double EdgeLengthRatio(const Vector3d& a, const Vector3d& b, const Vector3d& c);
// Unit normal of the normalized edge vectors from p0, computed in double;
// the zero vector when the length is not finite or below 2^-23. The area
// output is half the parallelogram area.
Vector3f TriangleNormal(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2, float* pArea = nullptr);
Vector3d TriangleNormal(const Vector3d& p0, const Vector3d& p1, const Vector3d& p2, double* pArea = nullptr);
// The vertex normals blended by the barycentric weights of q, normalized.
void InterpolatedNormal(Vector3f& out, const Vector3f& p0, const Vector3f& p1, const Vector3f& p2,
                        const Vector3f& n0, const Vector3f& n1, const Vector3f& n2, const Vector3f& q);
void InterpolatedNormal(Vector3d& out, const Vector3d& p0, const Vector3d& p1, const Vector3d& p2,
                        const Vector3d& n0, const Vector3d& n1, const Vector3d& n2, const Vector3d& q);
// Quality of a triangle from three unit direction vectors.
float TriangleAngleQuality(const Vector2f& d0, const Vector2f& d1, const Vector2f& d2);
float TriangleAngleQuality(const Vector3f& d0, const Vector3f& d1, const Vector3f& d2);
double TriangleAngleQuality(const Vector2d& d0, const Vector2d& d1, const Vector2d& d2);
double TriangleAngleQuality(const Vector3d& d0, const Vector3d& d1, const Vector3d& d2);
// Stretch of a 3D triangle against its UV triangle; every output is MAX when
// the UV area is not positive.
void TextureStretch(const Vector3f& q0, const Vector3f& q1, const Vector3f& q2, const Vector2f& t0,
                    const Vector2f& t1, const Vector2f& t2, float& fSigmaMax, float& fSigmaMin, float& fL2,
                    float& fLInf);
void TextureStretch(const Vector3d& q0, const Vector3d& q1, const Vector3d& q2, const Vector2d& t0,
                    const Vector2d& t1, const Vector2d& t2, double& dSigmaMax, double& dSigmaMin, double& dL2,
                    double& dLInf);
// The same against a second 3D triangle flattened into its own plane.
void TriangleStretch(const Vector3f& q0, const Vector3f& q1, const Vector3f& q2, const Vector3f& p0,
                     const Vector3f& p1, const Vector3f& p2, float& fSigmaMax, float& fSigmaMin, float& fL2,
                     float& fLInf);
void TriangleStretch(const Vector3d& q0, const Vector3d& q1, const Vector3d& q2, const Vector3d& p0,
                     const Vector3d& p1, const Vector3d& p2, double& dSigmaMax, double& dSigmaMin, double& dL2,
                     double& dLInf);
// Signed angle from a to b about the unit axis n, in [-pi, pi].
float SignedAngleInPlane(const Vector3f& a, const Vector3f& b, const Vector3f& n);
double SignedAngleInPlane(const Vector3d& a, const Vector3d& b, const Vector3d& n);
// Two axes completing a frame from a direction and a reference vector.
void OrthonormalFrame(const Vector3f& a, const Vector3f& b, Vector3f& u, Vector3f& v, bool bAlreadyUnit);
void OrthonormalFrame(const Vector3d& a, const Vector3d& b, Vector3d& u, Vector3d& v, bool bAlreadyUnit);
// Two unit vectors perpendicular to a and to each other.
void PerpendicularPair(const Vector3d& a, Vector3d& u, Vector3d& w, bool bAlreadyUnit);
// Rounding to 0..6 decimals.
float RoundToDecimals(float x, int nDecimals);
double RoundToDecimals(double x, int nDecimals);
// s x 1e-6 when s > 10, 1e-5 when 0.1 < s <= 10, s x 1e-4 otherwise, with s
// the largest absolute corner coordinate.
float BoxScaleTolerance(const Box3f& box);
// Pixel rectangle of a UV box, widened by the border and optionally clamped
// to the image.
void UVToPixelRect(Box2i& out, const Box2f& uvBox, int w, int h, int nBorder, bool bClamp);
// (floor(w u), floor(h v)).
Vector2i UVToPixel(const Vector2f& uv, unsigned w, unsigned h);
// (w u, h v).
Vector2f UVScale(const Vector2f& uv, unsigned w, unsigned h);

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
