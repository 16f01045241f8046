#include "sculpt/libgeometry/geometry/PolyLine3.h"

#include "platform/wildmagic4/Wm4/Wm4AxisAlignedBox3.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gsk {
namespace {

constexpr unsigned kInvalidIndex = 0xFFFFFFFFu;

template <typename Real>
struct CurveLimits {
    // Segments not longer than this count as their first point.
    static constexpr Real kDegenerateLength = Real(1e-6);
};
template <>
struct CurveLimits<double> {
    static constexpr double kDegenerateLength = 1e-12;
};

template <typename Real>
using Points = std::vector<Wm4::Vector3<Real>>;

template <typename Real>
Wm4::AxisAlignedBox3<Real> BoundsOf(const Points<Real>& p)
{
    Wm4::AxisAlignedBox3<Real> box;
    if (p.empty())
        return box;
    for (int k = 0; k < 3; ++k)
        box.Min[k] = box.Max[k] = p[0][k];
    for (const auto& q : p)
        for (int k = 0; k < 3; ++k) {
            box.Min[k] = std::min(box.Min[k], q[k]);
            box.Max[k] = std::max(box.Max[k], q[k]);
        }
    return box;
}

template <typename Real>
Wm4::Vector3<Real> CentroidOf(const Points<Real>& p)
{
    const Real fMax = std::numeric_limits<Real>::max();
    if (p.empty())
        return {fMax, fMax, fMax};
    Wm4::Vector3<Real> sum(0, 0, 0);
    for (const auto& q : p)
        sum += q;
    return sum / Real(p.size());
}

template <typename Real>
void ScalePoints(Points<Real>& p, Real sx, Real sy, Real sz, const Wm4::Vector3<Real>& c)
{
    for (auto& q : p) {
        const auto d = q - c;
        q = Wm4::Vector3<Real>(d[0] * sx, d[1] * sy, d[2] * sz) + c;
    }
}

template <typename Real>
void RotatePoints(Points<Real>& p, const Wm4::Matrix3<Real>& M, const Wm4::Vector3<Real>& c)
{
    for (auto& q : p)
        q = c + M * (q - c);
}

template <typename Real>
void TranslatePoints(Points<Real>& p, Real dx, Real dy, Real dz)
{
    const Wm4::Vector3<Real> d(dx, dy, dz);
    for (auto& q : p)
        q += d;
}

// Drops interior points that lie closer than h (along the curve) to the last
// kept point, until a pass keeps every point it looks at. The last point is
// kept unless it repeats the first one (the closed form of a polyline), so a
// loop keeps its real points and a closed polyline loses only its duplicate.
template <typename Real>
void ThinPoints(Points<Real>& p, Real h)
{
    for (;;) {
        const std::size_t n = p.size();
        if (n <= 2)
            return;
        Points<Real> kept{p[0]};
        bool bComplete = true;
        Real fAccum = 0;
        for (std::size_t i = 1; i + 1 < n; ++i) {
            fAccum += (p[i] - p[i - 1]).Length();
            if (fAccum > h) {
                kept.push_back(p[i]);
                fAccum = 0;
            } else {
                bComplete = false;
            }
        }
        if (p[n - 1] != p[0])
            kept.push_back(p[n - 1]);
        p.swap(kept);
        if (bComplete)
            return;
    }
}

template <typename Real>
void CornerCut(Points<Real>& p)
{
    const std::size_t n = p.size();
    if (n == 0)
        return;
    Real fLongest = 0;
    for (std::size_t i = 0; i < n; ++i)
        fLongest = std::max(fLongest, (p[(i + 1) % n] - p[i]).Length());
    ThinPoints(p, Real(0.5) * fLongest);
    const std::size_t m = p.size();
    if (m == 0)
        return;
    Points<Real> cut;
    cut.reserve(2 * m);
    for (std::size_t k = 1; k <= m; ++k) {
        const std::size_t j = k % m;
        const auto& prev = p[(j + m - 1) % m];
        const auto& next = p[(j + 1) % m];
        cut.push_back(Real(0.25) * prev + Real(0.75) * p[j]);
        cut.push_back(Real(0.75) * p[j] + Real(0.25) * next);
    }
    p.swap(cut);
}

// Squared distance to the nearest of the segments p[i] p[i + 1]; the
// largest value when there are fewer than two points.
template <typename Real>
Real NearestOnSegments(const Points<Real>& p, const Wm4::Vector3<Real>& q, Wm4::Vector3<Real>* pNearest,
                       unsigned* pSegment)
{
    Real fBest = std::numeric_limits<Real>::max();
    unsigned nBest = kInvalidIndex;
    Wm4::Vector3<Real> vBest;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const auto d = p[i + 1] - p[i];
        const Real fLength = d.Length();
        Wm4::Vector3<Real> c = p[i];
        if (fLength > CurveLimits<Real>::kDegenerateLength) {
            const Real t = std::clamp((q - p[i]).Dot(d) / (fLength * fLength), Real(0), Real(1));
            c = p[i] + d * t;
        }
        const Real fDist = (c - q).SquaredLength();
        if (nBest == kInvalidIndex || fDist < fBest) {
            fBest = fDist;
            nBest = unsigned(i);
            vBest = c;
        }
    }
    if (nBest != kInvalidIndex && pNearest)
        *pNearest = vBest;
    if (pSegment)
        *pSegment = nBest;
    return fBest;
}

} // namespace

// ---- PolyLine3 ----

template <typename Real>
unsigned PolyLine3<Real>::AppendPoint(const Point& p)
{
    m_vPoints.push_back(p);
    return unsigned(m_vPoints.size() - 1);
}

template <typename Real>
void PolyLine3<Real>::Reverse()
{
    std::reverse(m_vPoints.begin(), m_vPoints.end());
}

template <typename Real>
Wm4::AxisAlignedBox3<Real> PolyLine3<Real>::GetBounds() const
{
    return BoundsOf(m_vPoints);
}

template <typename Real>
typename PolyLine3<Real>::Point PolyLine3<Real>::GetCentroid() const
{
    return CentroidOf(m_vPoints);
}

template <typename Real>
void PolyLine3<Real>::Scale(Real sx, Real sy, Real sz, const Point& vCenter)
{
    ScalePoints(m_vPoints, sx, sy, sz, vCenter);
}

template <typename Real>
void PolyLine3<Real>::Rotate(const Wm4::Matrix3<Real>& M, const Point& vCenter)
{
    RotatePoints(m_vPoints, M, vCenter);
}

template <typename Real>
void PolyLine3<Real>::Translate(Real dx, Real dy, Real dz)
{
    TranslatePoints(m_vPoints, dx, dy, dz);
}

template <typename Real>
void PolyLine3<Real>::CornerCutSmooth()
{
    CornerCut(m_vPoints);
}

template <typename Real>
Real PolyLine3<Real>::FindNearestPoint(const Point& vQuery, Point* pNearest, unsigned* pSegment) const
{
    return NearestOnSegments(m_vPoints, vQuery, pNearest, pSegment);
}

template <typename Real>
void PolyLine3<Real>::GetNeighbours(unsigned i, unsigned& nPrev, unsigned& nNext) const
{
    const unsigned n = GetPointCount();
    nPrev = i == 0 ? kInvalidIndex : i - 1;
    nNext = i + 1 >= n ? kInvalidIndex : i + 1;
}

template <typename Real>
Real PolyLine3<Real>::GetAverageSegmentLength() const
{
    const std::size_t n = m_vPoints.size();
    if (n < 2)
        return 0;
    Real fSum = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const Wm4::Vector3<double> d(double(m_vPoints[i][0]) - double(m_vPoints[i - 1][0]),
                                     double(m_vPoints[i][1]) - double(m_vPoints[i - 1][1]),
                                     double(m_vPoints[i][2]) - double(m_vPoints[i - 1][2]));
        fSum += Real(d.Length());
    }
    return fSum / Real(n - 1);
}

template <typename Real>
void PolyLine3<Real>::Smooth(Real fAlpha, unsigned nFirst, unsigned nEndMargin)
{
    // Both neighbours of every smoothed point must exist.
    const std::size_t n = m_vPoints.size();
    if (nFirst < 1 || nEndMargin < 1 || std::size_t(nFirst) + nEndMargin >= n)
        return;
    for (std::size_t i = nFirst; i + nEndMargin < n; ++i)
        m_vPoints[i] = (Real(1) - fAlpha) * m_vPoints[i] +
                       fAlpha * Real(0.5) * (m_vPoints[i - 1] + m_vPoints[i + 1]);
}

template <typename Real>
void PolyLine3<Real>::Resample(Real fSpacing)
{
    const std::size_t n = m_vPoints.size();
    if (n == 0 || !(fSpacing > Real(0)))
        return;
    std::vector<Real> L(n, Real(0));
    for (std::size_t i = 1; i < n; ++i)
        L[i] = L[i - 1] + (m_vPoints[i] - m_vPoints[i - 1]).Length();
    const Real fTotal = L[n - 1];
    const Real fCount = std::floor(fTotal / fSpacing);
    Points<Real> out{m_vPoints[0]};
    if (n > 1 && fCount > Real(1)) {
        const std::size_t k = std::size_t(fCount);
        std::size_t i = 1;
        for (std::size_t j = 1; j < k; ++j) {
            const Real fTarget = (fTotal / Real(k)) * Real(j);
            while (i < n && L[i] < fTarget)
                ++i;
            if (i >= n)
                break;
            const Real t = (fTarget - L[i - 1]) / (L[i] - L[i - 1]);
            out.push_back((Real(1) - t) * m_vPoints[i - 1] + t * m_vPoints[i]);
        }
    }
    if (n > 1)
        out.push_back(m_vPoints[n - 1]);
    m_vPoints.swap(out);
}

// ---- PolyLoop3 ----

template <typename Real>
unsigned PolyLoop3<Real>::AppendPoint(const Point& p)
{
    m_vPoints.push_back(p);
    return unsigned(m_vPoints.size() - 1);
}

template <typename Real>
void PolyLoop3<Real>::Reverse()
{
    std::reverse(m_vPoints.begin(), m_vPoints.end());
}

template <typename Real>
Wm4::AxisAlignedBox3<Real> PolyLoop3<Real>::GetBounds() const
{
    return BoundsOf(m_vPoints);
}

template <typename Real>
typename PolyLoop3<Real>::Point PolyLoop3<Real>::GetCentroid() const
{
    return CentroidOf(m_vPoints);
}

template <typename Real>
void PolyLoop3<Real>::Scale(Real sx, Real sy, Real sz, const Point& vCenter)
{
    ScalePoints(m_vPoints, sx, sy, sz, vCenter);
}

template <typename Real>
void PolyLoop3<Real>::Rotate(const Wm4::Matrix3<Real>& M, const Point& vCenter)
{
    RotatePoints(m_vPoints, M, vCenter);
}

template <typename Real>
void PolyLoop3<Real>::Translate(Real dx, Real dy, Real dz)
{
    TranslatePoints(m_vPoints, dx, dy, dz);
}

template <typename Real>
void PolyLoop3<Real>::CornerCutSmooth()
{
    CornerCut(m_vPoints);
}

template <typename Real>
Real PolyLoop3<Real>::FindNearestPoint(const Point& vQuery, Point* pNearest) const
{
    return NearestOnSegments(m_vPoints, vQuery, pNearest, nullptr);
}

template <typename Real>
void PolyLoop3<Real>::GetNeighbours(unsigned i, unsigned& nPrev, unsigned& nNext) const
{
    const unsigned n = GetPointCount();
    nPrev = i == 0 ? n - 1 : i - 1;
    nNext = n == 0 ? kInvalidIndex : (i + 1) % n;
}

template class PolyLine3<float>;
template class PolyLine3<double>;
template class PolyLoop3<float>;
template class PolyLoop3<double>;

} // namespace gsk
