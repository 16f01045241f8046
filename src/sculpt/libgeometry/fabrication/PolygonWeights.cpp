// Generalised barycentric coordinates over a polygon. Mean value
// coordinates after M. S. Floater, "Mean value coordinates", CAGD 2003, and
// the robust form of K. Hormann and M. S. Floater, "Mean value coordinates
// for arbitrary planar polygons", ACM TOG 2006.

#include "sculpt/libgeometry/fabrication/PolygonWeights.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gsk {
namespace {

template <typename Real>
Real NearZero();
template <>
float NearZero<float>()
{
    return 1e-6f;
}
template <>
double NearZero<double>()
{
    return 1e-12;
}

template <typename Real>
void MeanValueHalfAngle(const std::vector<Wm4::Vector2<Real>>& v, const Wm4::Vector2<Real>& p, std::vector<Real>& w)
{
    const std::size_t n = v.size();
    std::vector<Wm4::Vector2<Real>> vDir(n);
    std::vector<Real> vLength(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Wm4::Vector2<Real> d = v[i] - p;
        const Real r = std::sqrt(d[0] * d[0] + d[1] * d[1]);
        vLength[i] = r <= Real(1e-12) ? Real(0) : r;
        vDir[i] = r <= Real(1e-12) ? Wm4::Vector2<Real>(0, 0) : Wm4::Vector2<Real>(d[0] / r, d[1] / r);
    }
    std::vector<Real> vHalfTan(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Wm4::Vector2<Real>& a = vDir[i];
        const Wm4::Vector2<Real>& b = vDir[(i + 1) % n];
        const Real c = std::clamp(a[0] * b[0] + a[1] * b[1], Real(-1), Real(1));
        vHalfTan[i] = std::tan(std::acos(c) / 2);
    }
    for (std::size_t i = 0; i < n; ++i)
        w[i] = Real(float((vHalfTan[(i + n - 1) % n] + vHalfTan[i]) / vLength[i]));
}

template <typename Real>
void MeanValueRobust(const std::vector<Wm4::Vector2<Real>>& v, const Wm4::Vector2<Real>& pIn, std::vector<Real>& w)
{
    const std::size_t n = v.size();
    std::vector<double> r(n), A(n), D(n);
    const double px = double(pIn[0]), py = double(pIn[1]);
    for (std::size_t i = 0; i < n; ++i) {
        const double sx = double(v[i][0]) - px, sy = double(v[i][1]) - py;
        r[i] = std::sqrt(sx * sx + sy * sy);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const double ax = double(v[i][0]) - px, ay = double(v[i][1]) - py;
        const double bx = double(v[j][0]) - px, by = double(v[j][1]) - py;
        A[i] = 0.5 * (ax * by - ay * bx);
        D[i] = ax * bx + ay * by;
    }
    std::fill(w.begin(), w.end(), Real(0));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (r[i] < 1e-7) {
            w[i] = 1;
            return;
        }
        if (std::fabs(A[i]) < 1e-6 && D[i] < 0) {
            w[i] = Real(float(r[j] / (r[i] + r[j])));
            w[j] = Real(float(r[i] / (r[i] + r[j])));
            return;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t h = (i + n - 1) % n, j = (i + 1) % n;
        double f = 0;
        if (std::fabs(A[h]) > 1e-6)
            f += (r[h] - D[h] / r[i]) / A[h];
        if (std::fabs(A[i]) > 1e-6)
            f += (r[j] - D[i] / r[i]) / A[i];
        w[i] = std::isfinite(f) ? Real(float(f)) : Real(0);
    }
}

} // namespace

template <typename Real>
bool PolygonWeights<Real>::NormalizeWeights(std::vector<Real>& vWeights) const
{
    if (m_bClampNegative)
        for (Real& w : vWeights)
            w = std::max(w, Real(0));
    Real fSum = 0;
    for (Real w : vWeights)
        fSum += w;
    if (!std::isfinite(fSum))
        return false;
    for (Real& w : vWeights) {
        w /= fSum;
        if (!std::isfinite(w))
            return false;
    }
    return true;
}

template <typename Real>
bool PolygonWeights<Real>::ComputeWeights(const Point& p, std::vector<Real>& vWeights) const
{
    const std::size_t n = m_vPolygon.size();
    vWeights.assign(n, Real(0));
    if (n == 0)
        return true;
    if (m_eWeightType == 3) {
        std::size_t nBest = 0;
        Real fBest = std::numeric_limits<Real>::max();
        for (std::size_t i = 0; i < n; ++i) {
            const Point d = m_vPolygon[i] - p;
            Real r = std::sqrt(d[0] * d[0] + d[1] * d[1]);
            if (r < NearZero<Real>())
                r = 0;
            if (r < fBest) {
                fBest = r;
                nBest = i;
            }
        }
        vWeights[nBest] = 1;
        return true;
    }
    if (m_eWeightType == 0) {
        MeanValueHalfAngle(m_vPolygon, p, vWeights);
    } else if (m_eWeightType == 1) {
        MeanValueRobust(m_vPolygon, p, vWeights);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const Point d = m_vPolygon[i] - p;
            Real r = std::sqrt(d[0] * d[0] + d[1] * d[1]);
            if (r < Real(1e-12))
                r = 0;
            vWeights[i] = Real(1) / (r * r + Real(0.00001));
        }
    }
    return NormalizeWeights(vWeights);
}

template <typename Real>
void PolygonWeights<Real>::ComputeWeightsWithFallback(const Point& p, std::vector<Real>& vWeights,
                                                      std::int32_t eFallbackType)
{
    if (ComputeWeights(p, vWeights))
        return;
    const std::int32_t eType = m_eWeightType;
    m_eWeightType = eFallbackType;
    const bool bDone = ComputeWeights(p, vWeights);
    m_eWeightType = eType;
    if (bDone)
        return;
    const std::size_t n = m_vPolygon.size();
    vWeights.assign(n, n ? Real(1) / Real(n) : Real(0));
}

template class PolygonWeights<float>;
template class PolygonWeights<double>;

} // namespace gsk
