// Distances, norms, angles, frames, small matrix helpers, triangle normals,
// quality and stretch measures and decimal rounding of the vector
// utilities. Float members compute in double where the contract says so and
// return float.

#include "sculpt/libgeometry/geometry/VectorUtil.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/geometry/VectorUtil";

template <typename V>
using RealOf = std::remove_cvref_t<decltype(std::declval<V>()[0])>;

template <typename V>
constexpr int DimOf()
{
    return int(sizeof(V) / sizeof(RealOf<V>));
}

template <typename V>
double DistanceSquared(const V& a, const V& b)
{
    double d = 0;
    for (int i = 0; i < DimOf<V>(); ++i) {
        const double t = double(a[i]) - double(b[i]);
        d += t * t;
    }
    return d;
}

template <typename V>
double Manhattan(const V& a, const V& b)
{
    double d = 0;
    for (int i = 0; i < DimOf<V>(); ++i)
        d += std::abs(double(a[i]) - double(b[i]));
    return d;
}

template <typename V>
double L1(const V& v)
{
    double d = 0;
    for (int i = 0; i < DimOf<V>(); ++i)
        d += std::abs(double(v[i]));
    return d;
}

template <typename Real>
Real ClampedAcos(Real c)
{
    return std::acos(std::clamp(c, Real(-1), Real(1)));
}

// The normalizing rule: a float vector not longer than 1e-6, a double vector
// not longer than 1e-12, becomes the zero vector.
template <typename V>
V UnitOrZero(V v)
{
    v.Normalize();
    return v;
}

template <typename V>
double LengthD(const V& v)
{
    double d = 0;
    for (int i = 0; i < DimOf<V>(); ++i)
        d += double(v[i]) * double(v[i]);
    return std::sqrt(d);
}

template <typename V>
bool Obtuse(const V& a, const V& b, const V& c)
{
    using Real = RealOf<V>;
    const Real ab = (b - a).Dot(b - a), bc = (c - b).Dot(c - b), ca = (a - c).Dot(a - c);
    return ab > bc + ca || bc > ab + ca || ca > ab + bc;
}

template <typename V>
double LengthRatio(const V& a, const V& b, const V& c)
{
    const double la = LengthD(a), lb = LengthD(b), lc = LengthD(c);
    return std::max({la, lb, lc}) / std::min({la, lb, lc});
}

template <typename Real>
Wm4::Vector3<Real> Normal(const Wm4::Vector3<Real>& p0, const Wm4::Vector3<Real>& p1, const Wm4::Vector3<Real>& p2,
                          Real* pArea)
{
    const Vector3d a(p0[0], p0[1], p0[2]), b(p1[0], p1[1], p1[2]), c(p2[0], p2[1], p2[2]);
    const Vector3d e1 = b - a, e2 = c - a;
    const double l1 = e1.Length(), l2 = e2.Length();
    if (pArea) {
        const double d = e1.Dot(e1) * e2.Dot(e2) - e1.Dot(e2) * e1.Dot(e2);
        *pArea = Real(0.5 * std::sqrt(std::max(d, 0.0)));
    }
    const Vector3d n = (e1 / l1).Cross(e2 / l2);
    const double l = n.Length();
    if (!std::isfinite(l) || l < 1.1920928955078125e-7)
        return Wm4::Vector3<Real>(0, 0, 0);
    return Wm4::Vector3<Real>(Real(n[0] / l), Real(n[1] / l), Real(n[2] / l));
}

template <typename Real>
void Interpolated(Wm4::Vector3<Real>& out, const Wm4::Vector3<Real>& p0, const Wm4::Vector3<Real>& p1,
                  const Wm4::Vector3<Real>& p2, const Wm4::Vector3<Real>& n0, const Wm4::Vector3<Real>& n1,
                  const Wm4::Vector3<Real>& n2, const Wm4::Vector3<Real>& q)
{
    Real w0, w1, w2;
    BarycentricCoords(p0, p1, p2, q, w0, w1, w2);
    out = UnitOrZero(n0 * w0 + n1 * w1 + n2 * w2);
}

template <typename V>
double AngleQuality(const V& d0, const V& d1, const V& d2)
{
    auto angle = [](const V& a, const V& b) {
        double dot = 0;
        for (int i = 0; i < DimOf<V>(); ++i)
            dot += double(a[i]) * double(b[i]);
        return ClampedAcos(dot);
    };
    const double a0 = angle(d0, d1), a1 = angle(d2, d1), a2 = angle(d2, d0);
    const double m = std::numbers::pi / 3.0;
    const double amax = std::max({a0, a1, a2}), amin = std::min({a0, a1, a2});
    return std::max((amax - m) * 0.5 * m, (m - amin) / m);
}

template <typename Real>
void Stretch(const Wm4::Vector3<Real>& q0, const Wm4::Vector3<Real>& q1, const Wm4::Vector3<Real>& q2,
             const Wm4::Vector2<Real>& t0, const Wm4::Vector2<Real>& t1, const Wm4::Vector2<Real>& t2,
             Real& sigmaMax, Real& sigmaMin, Real& l2, Real& lInf)
{
    const Real s0 = t0[0], s1 = t1[0], s2 = t2[0], u0 = t0[1], u1 = t1[1], u2 = t2[1];
    const Real A = ((s1 - s0) * (u2 - u0) - (s2 - s0) * (u1 - u0)) / Real(2);
    if (!(A > 0)) {
        sigmaMax = sigmaMin = l2 = lInf = std::numeric_limits<Real>::max();
        return;
    }
    const Wm4::Vector3<Real> Ss = (q0 * (u1 - u2) + q1 * (u2 - u0) + q2 * (u0 - u1)) / (Real(2) * A);
    const Wm4::Vector3<Real> St = (q0 * (s2 - s1) + q1 * (s0 - s2) + q2 * (s1 - s0)) / (Real(2) * A);
    const Real a = Ss.Dot(Ss), b = Ss.Dot(St), c = St.Dot(St);
    const Real r = std::sqrt((a - c) * (a - c) + Real(4) * b * b);
    sigmaMax = std::sqrt((a + c + r) / Real(2));
    sigmaMin = std::sqrt(std::max(Real(0), (a + c - r) / Real(2)));
    l2 = std::sqrt((a + c) / Real(2));
    lInf = sigmaMax;
}

template <typename Real>
void FlattenedStretch(const Wm4::Vector3<Real>& q0, const Wm4::Vector3<Real>& q1, const Wm4::Vector3<Real>& q2,
                      const Wm4::Vector3<Real>& p0, const Wm4::Vector3<Real>& p1, const Wm4::Vector3<Real>& p2,
                      Real& sigmaMax, Real& sigmaMin, Real& l2, Real& lInf)
{
    const Wm4::Vector3<Real> x = UnitOrZero(p1 - p0);
    const Wm4::Vector3<Real> n = UnitOrZero(x.Cross(UnitOrZero(p2 - p0)));
    const Wm4::Vector3<Real> y = UnitOrZero(n.Cross(x));
    const Wm4::Vector2<Real> t0(0, 0), t1((p1 - p0).Dot(x), (p1 - p0).Dot(y)), t2((p2 - p0).Dot(x), (p2 - p0).Dot(y));
    Stretch(q0, q1, q2, t0, t1, t2, sigmaMax, sigmaMin, l2, lInf);
}

template <typename Real>
Real SignedAngle(const Wm4::Vector3<Real>& a, const Wm4::Vector3<Real>& b, const Wm4::Vector3<Real>& n)
{
    Wm4::Vector3<Real> pa = a - n * a.Dot(n), pb = b - n * b.Dot(n);
    Real fLen = pa.Normalize();
    lgASSERT(fLen > 0.0f);
    fLen = pb.Normalize();
    lgASSERT(fLen > (Real)0);
    const Real angle = ClampedAcos(pa.Dot(pb));
    return pa.Cross(pb).Dot(n) < 0 ? -angle : angle;
}

template <typename Real>
void Frame(const Wm4::Vector3<Real>& a0, const Wm4::Vector3<Real>& b0, Wm4::Vector3<Real>& u, Wm4::Vector3<Real>& v,
           bool bAlreadyUnit)
{
    const Wm4::Vector3<Real> a = bAlreadyUnit ? a0 : UnitOrZero(a0);
    const Wm4::Vector3<Real> b = bAlreadyUnit ? b0 : UnitOrZero(b0);
    v = UnitOrZero(a.Cross(b.Cross(a)));
    u = a.Cross(v);
}

template <typename Real>
Real Round(Real x, int nDecimals)
{
    static constexpr double kScale[7] = {10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0, 10000000.0};
    const double d = double(x);
    if (nDecimals == 0)
        return Real(d > 0 ? std::floor(d + 0.5) : std::ceil(d - 0.5));
    if (!(nDecimals > 0 && nDecimals < 7)) {
        lgASSERT(nDecimals > 0 && nDecimals < 7);
        return x; // nothing sensible to round to: the value stays as given
    }
    const double f = kScale[nDecimals - 1];
    return Real(std::floor(d * f + 0.5) / f);
}

template <typename Real>
bool MatrixNear(const Wm4::Matrix3<Real>& A, const Wm4::Matrix3<Real>& B, Real eps)
{
    if (eps == 0)
        eps = std::numeric_limits<Real>::min();
    Real best = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            best = std::max(best, std::abs(A(r, c) - B(r, c)));
    return best < eps;
}

template <typename Real>
bool VectorNear(const Wm4::Vector3<Real>& a, const Wm4::Vector3<Real>& b, Real eps)
{
    if (eps == 0)
        eps = std::numeric_limits<Real>::min();
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(a[i] - b[i]) < eps))
            return false;
    return true;
}

template <typename Real>
void ColumnMajor4(const Wm4::Matrix3<Real>& M, Real out[16])
{
    for (int k = 0; k < 16; ++k)
        out[k] = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[r + 4 * c] = M(r, c);
    out[15] = 1;
}

template <typename Real>
Real Cot(const Wm4::Vector3<Real>& a, const Wm4::Vector3<Real>& b)
{
    const Real d = a.Dot(b);
    return d / std::sqrt(a.SquaredLength() * b.SquaredLength() - d * d);
}

} // namespace

float PointDistance(const Vector2f& a, const Vector2f& b) { return float(std::sqrt(DistanceSquared(a, b))); }
float PointDistance(const Vector3f& a, const Vector3f& b) { return float(std::sqrt(DistanceSquared(a, b))); }
double PointDistance(const Vector2d& a, const Vector2d& b) { return std::sqrt(DistanceSquared(a, b)); }
double PointDistance(const Vector3d& a, const Vector3d& b) { return std::sqrt(DistanceSquared(a, b)); }
float PointDistanceSquared(const Vector2f& a, const Vector2f& b) { return float(DistanceSquared(a, b)); }
float PointDistanceSquared(const Vector3f& a, const Vector3f& b) { return float(DistanceSquared(a, b)); }
double PointDistanceSquared(const Vector2d& a, const Vector2d& b) { return DistanceSquared(a, b); }
double PointDistanceSquared(const Vector3d& a, const Vector3d& b) { return DistanceSquared(a, b); }
float ManhattanDistance(const Vector2f& a, const Vector2f& b) { return float(Manhattan(a, b)); }
float ManhattanDistance(const Vector3f& a, const Vector3f& b) { return float(Manhattan(a, b)); }
double ManhattanDistance(const Vector2d& a, const Vector2d& b) { return Manhattan(a, b); }
double ManhattanDistance(const Vector3d& a, const Vector3d& b) { return Manhattan(a, b); }
float L1Norm(const Vector2f& v) { return float(L1(v)); }
float L1Norm(const Vector3f& v) { return float(L1(v)); }
double L1Norm(const Vector2d& v) { return L1(v); }
double L1Norm(const Vector3d& v) { return L1(v); }

float VectorAngle(const Vector2f& a, const Vector2f& b) { return ClampedAcos(a.Dot(b)); }
float VectorAngle(const Vector3f& a, const Vector3f& b) { return ClampedAcos(a.Dot(b)); }
double VectorAngle(const Vector2d& a, const Vector2d& b) { return ClampedAcos(a.Dot(b)); }
double VectorAngle(const Vector3d& a, const Vector3d& b) { return ClampedAcos(a.Dot(b)); }
bool DotAbove(const Vector3f& a, const Vector3f& b, float fThreshold) { return a.Dot(b) > fThreshold; }
bool DotAbove(const Vector3d& a, const Vector3d& b, double dThreshold) { return a.Dot(b) > dThreshold; }
float CotAngle(const Vector3f& a, const Vector3f& b) { return Cot(a, b); }
double CotAngle(const Vector3d& a, const Vector3d& b) { return Cot(a, b); }
Vector3f UnitCross(const Vector3f& a, const Vector3f& b) { return UnitOrZero(a.Cross(b)); }
Vector3d UnitCross(const Vector3d& a, const Vector3d& b) { return UnitOrZero(a.Cross(b)); }
Vector2f Normalized(const Vector2f& v) { return UnitOrZero(v); }
Vector3f Normalized(const Vector3f& v) { return UnitOrZero(v); }
Vector2d Normalized(const Vector2d& v) { return UnitOrZero(v); }
Vector3d Normalized(const Vector3d& v) { return UnitOrZero(v); }

double Vector3dNormalize(Vector3d& v)
{
    const double dLength = v.Length();
    if (dLength > 1e-12) {
        v = Vector3d(v[0] / dLength, v[1] / dLength, v[2] / dLength);
        return dLength;
    }
    v = Vector3d(0, 0, 0);
    return 0;
}

bool ApproxEqual(const Vector3f& a, const Vector3f& b, float eps) { return VectorNear(a, b, eps); }
bool ApproxEqual(const Vector3d& a, const Vector3d& b, double eps) { return VectorNear(a, b, eps); }
bool MatrixApproxEqual(const Wm4::Matrix3<float>& A, const Wm4::Matrix3<float>& B, float eps)
{
    return MatrixNear(A, B, eps);
}
bool MatrixApproxEqual(const Wm4::Matrix3<double>& A, const Wm4::Matrix3<double>& B, double eps)
{
    return MatrixNear(A, B, eps);
}
float MatrixMaxAbs(const Wm4::Matrix3<float>& M)
{
    float best = 0;
    for (int k = 0; k < 9; ++k)
        best = std::max(best, std::abs(static_cast<const float*>(M)[k]));
    return best;
}
double MatrixMaxAbs(const Wm4::Matrix3<double>& M)
{
    double best = 0;
    for (int k = 0; k < 9; ++k)
        best = std::max(best, std::abs(static_cast<const double*>(M)[k]));
    return best;
}
float MatrixFrobeniusNorm(const Wm4::Matrix3<float>& M)
{
    double sum = 0;
    for (int k = 0; k < 9; ++k)
        sum += double(static_cast<const float*>(M)[k]) * double(static_cast<const float*>(M)[k]);
    return float(std::sqrt(sum));
}
double MatrixFrobeniusNorm(const Wm4::Matrix3<double>& M)
{
    double sum = 0;
    for (int k = 0; k < 9; ++k)
        sum += static_cast<const double*>(M)[k] * static_cast<const double*>(M)[k];
    return std::sqrt(sum);
}
void MatrixToColumnMajor4(const Wm4::Matrix3<float>& M, float out[16]) { ColumnMajor4(M, out); }
void MatrixToColumnMajor4(const Wm4::Matrix3<double>& M, double out[16]) { ColumnMajor4(M, out); }

bool IsObtuse(const Vector2f& a, const Vector2f& b, const Vector2f& c) { return Obtuse(a, b, c); }
bool IsObtuse(const Vector3f& a, const Vector3f& b, const Vector3f& c) { return Obtuse(a, b, c); }
bool IsObtuse(const Vector2d& a, const Vector2d& b, const Vector2d& c) { return Obtuse(a, b, c); }
bool IsObtuse(const Vector3d& a, const Vector3d& b, const Vector3d& c) { return Obtuse(a, b, c); }
float EdgeLengthRatio(const Vector2f& a, const Vector2f& b, const Vector2f& c) { return float(LengthRatio(a, b, c)); }
float EdgeLengthRatio(const Vector3f& a, const Vector3f& b, const Vector3f& c) { return float(LengthRatio(a, b, c)); }
double EdgeLengthRatio(const Vector2d& a, const Vector2d& b, const Vector2d& c) { return LengthRatio(a, b, c); }
double EdgeLengthRatio(const Vector3d& a, const Vector3d& b, const Vector3d& c) { return LengthRatio(a, b, c); }

Vector3f TriangleNormal(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2, float* pArea)
{
    return Normal(p0, p1, p2, pArea);
}
Vector3d TriangleNormal(const Vector3d& p0, const Vector3d& p1, const Vector3d& p2, double* pArea)
{
    return Normal(p0, p1, p2, pArea);
}

void InterpolatedNormal(Vector3f& out, const Vector3f& p0, const Vector3f& p1, const Vector3f& p2,
                        const Vector3f& n0, const Vector3f& n1, const Vector3f& n2, const Vector3f& q)
{
    Interpolated(out, p0, p1, p2, n0, n1, n2, q);
}
void InterpolatedNormal(Vector3d& out, const Vector3d& p0, const Vector3d& p1, const Vector3d& p2,
                        const Vector3d& n0, const Vector3d& n1, const Vector3d& n2, const Vector3d& q)
{
    Interpolated(out, p0, p1, p2, n0, n1, n2, q);
}

float TriangleAngleQuality(const Vector2f& d0, const Vector2f& d1, const Vector2f& d2)
{
    return float(AngleQuality(d0, d1, d2));
}
float TriangleAngleQuality(const Vector3f& d0, const Vector3f& d1, const Vector3f& d2)
{
    return float(AngleQuality(d0, d1, d2));
}
double TriangleAngleQuality(const Vector2d& d0, const Vector2d& d1, const Vector2d& d2)
{
    return AngleQuality(d0, d1, d2);
}
double TriangleAngleQuality(const Vector3d& d0, const Vector3d& d1, const Vector3d& d2)
{
    return AngleQuality(d0, d1, d2);
}

void TextureStretch(const Vector3f& q0, const Vector3f& q1, const Vector3f& q2, const Vector2f& t0,
                    const Vector2f& t1, const Vector2f& t2, float& fSigmaMax, float& fSigmaMin, float& fL2,
                    float& fLInf)
{
    Stretch(q0, q1, q2, t0, t1, t2, fSigmaMax, fSigmaMin, fL2, fLInf);
}
void TextureStretch(const Vector3d& q0, const Vector3d& q1, const Vector3d& q2, const Vector2d& t0,
                    const Vector2d& t1, const Vector2d& t2, double& dSigmaMax, double& dSigmaMin, double& dL2,
                    double& dLInf)
{
    Stretch(q0, q1, q2, t0, t1, t2, dSigmaMax, dSigmaMin, dL2, dLInf);
}
void TriangleStretch(const Vector3f& q0, const Vector3f& q1, const Vector3f& q2, const Vector3f& p0,
                     const Vector3f& p1, const Vector3f& p2, float& fSigmaMax, float& fSigmaMin, float& fL2,
                     float& fLInf)
{
    FlattenedStretch(q0, q1, q2, p0, p1, p2, fSigmaMax, fSigmaMin, fL2, fLInf);
}
void TriangleStretch(const Vector3d& q0, const Vector3d& q1, const Vector3d& q2, const Vector3d& p0,
                     const Vector3d& p1, const Vector3d& p2, double& dSigmaMax, double& dSigmaMin, double& dL2,
                     double& dLInf)
{
    FlattenedStretch(q0, q1, q2, p0, p1, p2, dSigmaMax, dSigmaMin, dL2, dLInf);
}

float SignedAngleInPlane(const Vector3f& a, const Vector3f& b, const Vector3f& n) { return SignedAngle(a, b, n); }
double SignedAngleInPlane(const Vector3d& a, const Vector3d& b, const Vector3d& n) { return SignedAngle(a, b, n); }

void OrthonormalFrame(const Vector3f& a, const Vector3f& b, Vector3f& u, Vector3f& v, bool bAlreadyUnit)
{
    Frame(a, b, u, v, bAlreadyUnit);
}
void OrthonormalFrame(const Vector3d& a, const Vector3d& b, Vector3d& u, Vector3d& v, bool bAlreadyUnit)
{
    Frame(a, b, u, v, bAlreadyUnit);
}

void PerpendicularPair(const Vector3d& a0, Vector3d& u, Vector3d& w, bool bAlreadyUnit)
{
    const Vector3d a = bAlreadyUnit ? a0 : UnitOrZero(a0);
    if (std::abs(a[0]) >= std::abs(a[1]) && std::abs(a[0]) >= std::abs(a[2]))
        u = Vector3d(-a[1], a[0], 0);
    else
        u = Vector3d(0, a[2], -a[1]);
    u = UnitOrZero(u);
    w = a.Cross(u);
}

float RoundToDecimals(float x, int nDecimals) { return Round(x, nDecimals); }
double RoundToDecimals(double x, int nDecimals) { return Round(x, nDecimals); }

} // namespace gsk
