#include "sculpt/libgeometry/geometry/ScaledFrame3.h"

#include <cmath>

namespace gsk {

template <typename Real>
typename ScaledFrame3<Real>::Vec ScaledFrame3<Real>::Rotate(const Vec& v) const
{
    const auto& m = mRotation;
    return {m[0] * v[0] + m[1] * v[1] + m[2] * v[2],
            m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
            m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
}

template <typename Real>
typename ScaledFrame3<Real>::Vec ScaledFrame3<Real>::TransformPoint(const Vec& p) const
{
    Vec r;
    if (bTranslateFirst) {
        const Vec q = Rotate({p[0] + vTranslation[0] - vCenter[0],
                              p[1] + vTranslation[1] - vCenter[1],
                              p[2] + vTranslation[2] - vCenter[2]});
        for (int i = 0; i < 3; ++i)
            r[i] = vCenter[i] + vScale[i] * q[i];
    } else {
        const Vec q = Rotate({vScale[0] * (p[0] - vCenter[0]),
                              vScale[1] * (p[1] - vCenter[1]),
                              vScale[2] * (p[2] - vCenter[2])});
        for (int i = 0; i < 3; ++i)
            r[i] = vCenter[i] + q[i] + vTranslation[i];
    }
    return r;
}

template <typename Real>
std::array<float, 3> ScaledFrame3<Real>::TransformPointf(const std::array<float, 3>& p) const
{
    const Vec r = TransformPoint({Real(p[0]), Real(p[1]), Real(p[2])});
    return {float(r[0]), float(r[1]), float(r[2])};
}

template <typename Real>
std::array<float, 3> ScaledFrame3<Real>::TransformNormal(const std::array<float, 3>& v) const
{
    ScaledFrame3<double> frame;
    for (int i = 0; i < 9; ++i)
        frame.mRotation[i] = double(mRotation[i]);
    std::array<double, 3> n;
    if (bTranslateFirst) {
        const std::array<double, 3> rv = {
            frame.mRotation[0] * v[0] + frame.mRotation[1] * v[1] + frame.mRotation[2] * v[2],
            frame.mRotation[3] * v[0] + frame.mRotation[4] * v[1] + frame.mRotation[5] * v[2],
            frame.mRotation[6] * v[0] + frame.mRotation[7] * v[1] + frame.mRotation[8] * v[2]};
        for (int i = 0; i < 3; ++i)
            n[i] = rv[i] / double(vScale[i]);
    } else {
        const std::array<double, 3> sv = {v[0] / double(vScale[0]), v[1] / double(vScale[1]),
                                          v[2] / double(vScale[2])};
        const auto& m = frame.mRotation;
        n = {m[0] * sv[0] + m[1] * sv[1] + m[2] * sv[2], m[3] * sv[0] + m[4] * sv[1] + m[5] * sv[2],
             m[6] * sv[0] + m[7] * sv[1] + m[8] * sv[2]};
    }
    const double fLength = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(fLength > 1e-12))
        return {0.0f, 0.0f, 0.0f};
    return {float(n[0] / fLength), float(n[1] / fLength), float(n[2] / fLength)};
}

template <typename Real>
typename ScaledFrame3<Real>::Vec ScaledFrame3<Real>::TransformVector(const Vec& v) const
{
    if (bTranslateFirst) {
        const Vec r = Rotate(v);
        return {vScale[0] * r[0], vScale[1] * r[1], vScale[2] * r[2]};
    }
    return Rotate({vScale[0] * v[0], vScale[1] * v[1], vScale[2] * v[2]});
}

template <typename Real>
std::array<float, 3> ScaledFrame3<Real>::TransformVectorf(const std::array<float, 3>& v) const
{
    const Vec r = TransformVector({Real(v[0]), Real(v[1]), Real(v[2])});
    return {float(r[0]), float(r[1]), float(r[2])};
}

template <typename Real>
bool ScaledFrame3<Real>::Inverse(ScaledFrame3& out) const
{
    out.vCenter = vCenter;
    for (int i = 0; i < 3; ++i) {
        out.vTranslation[i] = -vTranslation[i];
        out.vScale[i] = Real(1) / vScale[i];
        for (int j = 0; j < 3; ++j)
            out.mRotation[3 * i + j] = mRotation[3 * j + i];
    }
    out.bTranslateFirst = !bTranslateFirst;
    return out.bTranslateFirst;
}

template <typename Real>
ScaledFrame3<Real> ScaledFrame3<Real>::Inverse() const
{
    ScaledFrame3 out;
    Inverse(out);
    return out;
}

template <typename Real>
ScaledFrame3<Real>::ScaledFrame3(const Vec& translation, Real s, const std::array<Real, 9>& rotation,
                                 const Vec& origin)
    : vCenter(origin), mRotation(rotation), vScale{s, s, s}, vTranslation(translation), bTranslateFirst(false)
{
}

template struct ScaledFrame3<double>;
template struct ScaledFrame3<float>;

} // namespace gsk
