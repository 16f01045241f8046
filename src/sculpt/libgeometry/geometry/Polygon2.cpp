#include "sculpt/libgeometry/geometry/Polygon2.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <ostream>

namespace gsk {

namespace {

// Development warning with the polygon's own reporting path; the operation
// goes on afterwards unless the assertion mode throws.
void Warn(int nLine, const char* sExpression)
{
    if (lgAssertReport("libgeometry/geometry/Polygon2", nLine, sExpression))
        lgRaiseDevelError();
}

template <typename T>
struct Limits;
template <>
struct Limits<float>
{
    static constexpr float kEpsilon = FLT_EPSILON;
    static constexpr float kDegenerate = 1e-6f;
    static constexpr float kThird = 0.33333334f;
};
template <>
struct Limits<double>
{
    static constexpr double kEpsilon = DBL_EPSILON;
    static constexpr double kDegenerate = 1e-12;
    static constexpr double kThird = 0.3333333333333333;
};

template <typename T>
T Length(const Wm4::Vector2<T>& v)
{
    return T(std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1]));
}

// Squared distance from p to the segment a-b and its closest point; an edge
// no longer than the degenerate threshold is taken as the point a.
template <typename T>
T SegmentDistanceSquared(const Wm4::Vector2<T>& p, const Wm4::Vector2<T>& a, const Wm4::Vector2<T>& b,
                         Wm4::Vector2<T>& closest)
{
    const Wm4::Vector2<T> d = b - a;
    const T len = Length(d);
    if (len > Limits<T>::kDegenerate) {
        const Wm4::Vector2<T> u = d / len;
        const T s = std::clamp((p - a).Dot(u), T(0), len);
        closest = a + u * s;
    } else {
        closest = a;
    }
    return (p - closest).SquaredLength();
}

template <typename T>
Wm4::AxisAlignedBox2<T> BoundsOf(const std::vector<Wm4::Vector2<T>>& points)
{
    Wm4::AxisAlignedBox2<T> box; // all zero when there is no point
    if (points.empty())
        return box;
    box.Min[0] = box.Max[0] = points[0][0];
    box.Min[1] = box.Max[1] = points[0][1];
    for (const auto& p : points)
        for (int i = 0; i < 2; ++i) {
            box.Min[i] = std::min(box.Min[i], p[i]);
            box.Max[i] = std::max(box.Max[i], p[i]);
        }
    return box;
}

template <typename T>
bool BoxesApart(const Wm4::AxisAlignedBox2<T>& a, const Wm4::AxisAlignedBox2<T>& b)
{
    for (int i = 0; i < 2; ++i)
        if (b.Min[i] > a.Max[i] || a.Min[i] > b.Max[i])
            return true;
    return false;
}

template <typename T>
bool InBox(const Wm4::AxisAlignedBox2<T>& box, const Wm4::Vector2<T>& p)
{
    return p[0] >= box.Min[0] && p[0] <= box.Max[0] && p[1] >= box.Min[1] && p[1] <= box.Max[1];
}

template <typename T>
void TransformPoints(std::vector<Wm4::Vector2<T>>& points, const T m[4])
{
    for (auto& p : points)
        p = Wm4::Vector2<T>(m[0] * p[0] + m[1] * p[1], m[2] * p[0] + m[3] * p[1]);
}

} // namespace

// ---- Polygon2 ---------------------------------------------------------------

template <typename T>
Polygon2<T>::Polygon2() = default;

template <typename T>
Polygon2<T>::Polygon2(const std::vector<Point>& vVertices) : m_vVertices(vVertices)
{
}

template <typename T>
Polygon2<T>& Polygon2<T>::operator=(const std::vector<Point>& vVertices)
{
    m_vVertices = vVertices;
    return *this;
}

template <typename T>
const std::vector<typename Polygon2<T>::Point>& Polygon2<T>::GetVertices() const
{
    return m_vVertices;
}

template <typename T>
std::vector<typename Polygon2<T>::Point>& Polygon2<T>::GetVertices()
{
    return m_vVertices;
}

template <typename T>
typename Polygon2<T>::Point& Polygon2<T>::Vertex(unsigned i)
{
    return m_vVertices[i];
}

template <typename T>
const typename Polygon2<T>::Point& Polygon2<T>::Vertex(unsigned i) const
{
    return m_vVertices[i];
}

template <typename T>
typename Polygon2<T>::Point& Polygon2<T>::Vertex(int i)
{
    return m_vVertices[std::size_t(i)];
}

template <typename T>
const typename Polygon2<T>::Point& Polygon2<T>::Vertex(int i) const
{
    return m_vVertices[std::size_t(i)];
}

template <typename T>
unsigned Polygon2<T>::VertexCount() const
{
    return unsigned(m_vVertices.size());
}

template <typename T>
bool Polygon2<T>::IsEmpty() const
{
    return m_vVertices.empty();
}

template <typename T>
unsigned Polygon2<T>::AppendVertex(const Point& p)
{
    m_vVertices.push_back(p);
    return unsigned(m_vVertices.size() - 1);
}

template <typename T>
void Polygon2<T>::Clear()
{
    m_vVertices.clear();
}

template <typename T>
void Polygon2<T>::Translate(T dx, T dy)
{
    for (auto& p : m_vVertices)
        p = Point(p[0] + dx, p[1] + dy);
}

template <typename T>
void Polygon2<T>::Scale(T sx, T sy, const Point& vOrigin)
{
    for (auto& p : m_vVertices)
        p = Point((p[0] - vOrigin[0]) * sx + vOrigin[0], (p[1] - vOrigin[1]) * sy + vOrigin[1]);
}

template <typename T>
void Polygon2<T>::Transform(const T m[4])
{
    TransformPoints(m_vVertices, m);
}

template <typename T>
void Polygon2<T>::Reverse()
{
    std::reverse(m_vVertices.begin(), m_vVertices.end());
}

template <typename T>
T Polygon2<T>::SignedArea() const
{
    const std::size_t n = m_vVertices.size();
    T sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = m_vVertices[i];
        const Point& b = m_vVertices[(i + 1) % n];
        sum += a[0] * b[1] - b[0] * a[1];
    }
    return T(0.5) * sum;
}

template <typename T>
bool Polygon2<T>::IsClockwise() const
{
    const std::size_t n = m_vVertices.size();
    if (n <= 2)
        Warn(49, "nVertices > 2");
    if (n == 0)
        return false;
    return SignedArea() < 0;
}

template <typename T>
bool Polygon2<T>::IsCounterClockwise() const
{
    return !IsClockwise();
}

template <typename T>
typename Polygon2<T>::Point Polygon2<T>::GetVertexMean() const
{
    if (m_vVertices.empty())
        return Point(0, 0);
    double x = 0, y = 0;
    for (const auto& p : m_vVertices) {
        x += p[0];
        y += p[1];
    }
    const double n = double(m_vVertices.size());
    return Point(T(x / n), T(y / n));
}

template <typename T>
typename Polygon2<T>::Point Polygon2<T>::GetCentroid(T* pSignedArea) const
{
    const std::size_t n = m_vVertices.size();
    T sumC = 0, sumX = 0, sumY = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = m_vVertices[i];
        const Point& b = m_vVertices[(i + 1) % n];
        const T c = a[0] * b[1] - b[0] * a[1];
        sumC += c;
        sumX += (a[0] + b[0]) * c;
        sumY += (a[1] + b[1]) * c;
    }
    const T area = T(0.5) * sumC;
    if (pSignedArea)
        *pSignedArea = area;
    return Point(sumX / (6 * area), sumY / (6 * area));
}

template <typename T>
Wm4::AxisAlignedBox2<T> Polygon2<T>::GetBounds() const
{
    return BoundsOf(m_vVertices);
}

template <typename T>
bool Polygon2<T>::Contains(const Point& p) const
{
    const std::size_t n = m_vVertices.size();
    if (n == 0)
        return false;
    int w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = m_vVertices[i];
        const Point& b = m_vVertices[(i + 1) % n];
        const T L = (b[0] - a[0]) * (p[1] - a[1]) - (p[0] - a[0]) * (b[1] - a[1]);
        if (a[1] <= p[1] && p[1] < b[1] && L > 0)
            ++w;
        else if (a[1] > p[1] && b[1] <= p[1] && L < 0)
            --w;
    }
    return w != 0;
}

template <typename T>
T Polygon2<T>::MaxVertexDistance(const Point& p) const
{
    T best = 0;
    for (const auto& v : m_vVertices)
        best = std::max(best, Length(Point(v - p)));
    return best;
}

template <typename T>
T Polygon2<T>::MinVertexDistance(const Point& p) const
{
    if (m_vVertices.empty())
        return 0;
    T best = std::numeric_limits<T>::max();
    for (const auto& v : m_vVertices)
        best = std::min(best, Length(Point(v - p)));
    return best;
}

template <typename T>
T Polygon2<T>::DistanceSquared(const Point& p, Point* pNearest, int* pEdgeIndex) const
{
    const std::size_t n = m_vVertices.size();
    T best = std::numeric_limits<T>::max();
    int nBest = -1;
    Point nearest;
    for (std::size_t i = 0; i < n; ++i) {
        Point closest;
        const T d = SegmentDistanceSquared(p, m_vVertices[i], m_vVertices[(i + 1) % n], closest);
        if (d < best) {
            best = d;
            nBest = int(i);
            nearest = closest;
        }
    }
    if (nBest >= 0) {
        if (pNearest)
            *pNearest = nearest;
        if (pEdgeIndex)
            *pEdgeIndex = nBest;
    }
    return best;
}

template <typename T>
typename Polygon2<T>::Point Polygon2<T>::GetInteriorPoint() const
{
    const std::size_t n = m_vVertices.size();
    if (n == 3)
        return (m_vVertices[0] + m_vVertices[1] + m_vVertices[2]) * Limits<T>::kThird;
    if (n == 0)
        return Point(0, 0);
    const Point& p0 = m_vVertices[0];
    std::size_t k = 1;
    while (k + 1 < n && (m_vVertices[k] - p0).SquaredLength() < Limits<T>::kEpsilon)
        ++k;
    if (k + 1 >= n) {
        Warn(231, "false");
        return GetVertexMean();
    }
    const Point& pk = m_vVertices[k];
    Point d0 = p0 - pk;
    d0.Normalize();
    const T lo = T(20 * std::numbers::pi / 180), hi = T(160 * std::numbers::pi / 180);
    for (std::size_t q = k + 1; q < n; ++q) {
        Point u = m_vVertices[q] - pk;
        u.Normalize();
        const T angle = std::acos(std::clamp(u.Dot(d0), T(-1), T(1)));
        if (angle > hi || angle < lo)
            continue;
        const Point m = (m_vVertices[q] + p0) * T(0.5);
        if (Contains(m))
            return m;
    }
    return GetVertexMean();
}

template <typename T>
bool Polygon2<T>::Intersects(const Polygon2& other) const
{
    if (m_vVertices.size() < 3 || other.m_vVertices.size() < 3)
        return false;
    const auto A = GetBounds(), B = other.GetBounds();
    if (BoxesApart(A, B))
        return false;
    if (other.Contains(GetInteriorPoint()))
        return true;
    for (const auto& p : m_vVertices)
        if (InBox(B, p) && other.Contains(p))
            return true;
    for (const auto& p : other.m_vVertices)
        if (InBox(A, p) && Contains(p))
            return true;
    return false;
}

bool Box2Overlaps(const Box2d& a, const Box2d& b) { return !BoxesApart(a, b); }

template <typename T>
void Polygon2<T>::Smooth(T fAlpha, int nIterations, bool bPreserveShape)
{
    if (bPreserveShape) {
        Warn(392, "!bPreserveShape");
        return;
    }
    const std::size_t n = m_vVertices.size();
    std::vector<Point> next(n);
    for (int it = 0; it < nIterations; ++it) {
        for (std::size_t i = 0; i < n; ++i) {
            const Point& before = m_vVertices[(i + n - 1) % n];
            const Point& after = m_vVertices[(i + 1) % n];
            next[i] = m_vVertices[i] * (1 - fAlpha) + (before + after) * (fAlpha / 2);
        }
        m_vVertices.swap(next);
    }
}

template <typename T>
void Polygon2<T>::ChaikinSmooth()
{
    const std::size_t n0 = m_vVertices.size();
    if (n0 == 0)
        return;
    T longest = 0;
    for (std::size_t i = 0; i < n0; ++i)
        longest = std::max(longest, Length(Point(m_vVertices[(i + 1) % n0] - m_vVertices[i])));

    bool bDropped = true;
    while (bDropped) {
        bDropped = false;
        std::vector<Point> kept{m_vVertices[0]};
        T sum = 0;
        for (std::size_t i = 1; i < m_vVertices.size(); ++i) {
            sum += Length(Point(m_vVertices[i] - m_vVertices[i - 1]));
            if (sum > longest / 2) {
                kept.push_back(m_vVertices[i]);
                sum = 0;
            } else {
                bDropped = true;
            }
        }
        m_vVertices.swap(kept);
    }

    const std::size_t n = m_vVertices.size();
    std::vector<Point> cut;
    cut.reserve(2 * n);
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t b = k % n;
        const Point& prev = m_vVertices[(b + n - 1) % n];
        const Point& cur = m_vVertices[b];
        const Point& next = m_vVertices[(b + 1) % n];
        cut.push_back(prev * T(0.25) + cur * T(0.75));
        cut.push_back(cur * T(0.75) + next * T(0.25));
    }
    m_vVertices.swap(cut);
}

// ---- PolyLine2 --------------------------------------------------------------

template <typename T>
PolyLine2<T>::PolyLine2() : m_fArcLength(std::numeric_limits<T>::max()), m_fBucketWidth(0)
{
}

template <typename T>
PolyLine2<T>::PolyLine2(const PolyLine2& other) : PolyLine2()
{
    m_vVertices = other.m_vVertices;
}

template <typename T>
PolyLine2<T>::PolyLine2(const std::vector<Point>& vVertices) : PolyLine2()
{
    m_vVertices = vVertices;
}

template <typename T>
PolyLine2<T>& PolyLine2<T>::operator=(const PolyLine2& other)
{
    if (this != &other) {
        m_vVertices = other.m_vVertices;
        m_fArcLength = std::numeric_limits<T>::max();
        m_fBucketWidth = 0;
        m_vParams.clear();
        m_vBucketStart.clear();
    }
    return *this;
}

template <typename T>
PolyLine2<T>::~PolyLine2() = default;

template <typename T>
const typename PolyLine2<T>::Point& PolyLine2<T>::Vertex(int i) const
{
    return m_vVertices[std::size_t(i)];
}

template <typename T>
const typename PolyLine2<T>::Point& PolyLine2<T>::Vertex(unsigned i) const
{
    return m_vVertices[i];
}

template <typename T>
unsigned PolyLine2<T>::VertexCount() const
{
    return unsigned(m_vVertices.size());
}

template <typename T>
bool PolyLine2<T>::IsEmpty() const
{
    return m_vVertices.empty();
}

template <typename T>
unsigned PolyLine2<T>::AppendVertex(const Point& p)
{
    m_vVertices.push_back(p);
    return unsigned(m_vVertices.size() - 1);
}

template <typename T>
void PolyLine2<T>::RemoveLastVertex()
{
    if (!m_vVertices.empty())
        m_vVertices.pop_back();
}

template <typename T>
void PolyLine2<T>::Clear()
{
    m_vVertices.clear();
}

template <typename T>
Wm4::AxisAlignedBox2<T> PolyLine2<T>::GetBounds() const
{
    return BoundsOf(m_vVertices);
}

template <typename T>
T PolyLine2<T>::GetArcLength() const
{
    T sum = 0;
    for (std::size_t i = 1; i < m_vVertices.size(); ++i)
        sum += Length(Point(m_vVertices[i] - m_vVertices[i - 1]));
    return sum;
}

template <typename T>
void PolyLine2<T>::BuildParametrization()
{
    if (m_fArcLength != std::numeric_limits<T>::max())
        return;
    const std::size_t n = m_vVertices.size();
    if (n < 2)
        return; // nothing to parametrize; the marker stays
    m_fArcLength = GetArcLength();
    m_vParams.assign(n, T(0));
    m_vParams[n - 1] = 1;
    m_vBucketStart.assign(21, 0);
    m_fBucketWidth = T(0.05f);
    std::size_t filled = 0;
    T sum = 0;
    for (std::size_t j = 1; j + 1 < n; ++j) {
        sum += Length(Point(m_vVertices[j] - m_vVertices[j - 1]));
        m_vParams[j] = sum / m_fArcLength;
        const std::size_t b = std::size_t(m_vParams[j] / m_fBucketWidth);
        if (b > filled && b < 21) {
            for (std::size_t k = filled + 1; k < b; ++k)
                m_vBucketStart[k] = m_vBucketStart[filled];
            m_vBucketStart[b] = std::uint32_t(j);
            filled = b;
        }
    }
    for (std::size_t k = filled + 1; k < 20; ++k)
        m_vBucketStart[k] = m_vBucketStart[filled];
    m_vBucketStart[20] = std::uint32_t(n - 1);
}

template <typename T>
typename PolyLine2<T>::Point PolyLine2<T>::GetPointAtParameter(T t)
{
    BuildParametrization();
    if (m_vParams.size() < 2)
        return m_vVertices.empty() ? Point(0, 0) : m_vVertices[0];
    t = std::clamp(t, T(0), T(1));
    std::size_t i = m_vBucketStart[std::min<std::size_t>(std::size_t(t / m_fBucketWidth), 20)];
    const std::size_t last = m_vParams.size() - 1;
    while (i < last && t > m_vParams[i])
        ++i;
    if (i != 0)
        --i;
    if (i >= last)
        i = last - 1;
    const T a = m_vParams[i];
    const T d = m_vParams[i + 1] - a;
    const T u = std::abs(d) > T(0.00001) ? (t - a) / d : T(0);
    return m_vVertices[i] * (1 - u) + m_vVertices[i + 1] * u;
}

template <typename T>
void PolyLine2<T>::Reverse()
{
    std::reverse(m_vVertices.begin(), m_vVertices.end());
}

template <typename T>
void PolyLine2<T>::Translate(T dx, T dy)
{
    for (auto& p : m_vVertices)
        p = Point(p[0] + dx, p[1] + dy);
}

template <typename T>
void PolyLine2<T>::Scale(T sx, T sy, const Point& vCenter)
{
    for (auto& p : m_vVertices)
        p = Point(vCenter[0] + (p[0] - vCenter[0]) * sx, vCenter[1] + (p[1] - vCenter[1]) * sy);
}

template <typename T>
void PolyLine2<T>::Transform(const T m[4])
{
    TransformPoints(m_vVertices, m);
}

template <typename T>
T PolyLine2<T>::DistanceSquared(const Point& p, Point* pClosest) const
{
    T best = std::numeric_limits<T>::max();
    bool bFound = false;
    Point nearest;
    for (std::size_t i = 0; i + 1 < m_vVertices.size(); ++i) {
        Point closest;
        const T d = SegmentDistanceSquared(p, m_vVertices[i], m_vVertices[i + 1], closest);
        if (d < best) {
            best = d;
            nearest = closest;
            bFound = true;
        }
    }
    if (pClosest && bFound)
        *pClosest = nearest;
    return best;
}

template <typename T>
bool PolyLine2<T>::Write(std::ostream& stream) const
{
    if (!stream)
        return false;
    stream << m_vVertices.size() << '\n';
    for (const auto& p : m_vVertices)
        stream << p[0] << ' ' << p[1] << '\n';
    return bool(stream);
}

template <typename T>
bool PolyLine2<T>::Read(std::ifstream& stream)
{
    if (!stream)
        return false;
    unsigned nCount = 0;
    if (!(stream >> nCount)) {
        stream.close();
        return false;
    }
    // The count comes from outside: the list grows pair by pair instead of
    // being sized up front, so a huge count in a short file costs nothing.
    std::vector<Point> points;
    for (unsigned i = 0; i < nCount; ++i) {
        T x, y;
        if (!(stream >> x >> y)) {
            m_vVertices = points;
            stream.close();
            return false;
        }
        points.emplace_back(x, y);
    }
    m_vVertices.swap(points);
    return true;
}

template class Polygon2<float>;
template class Polygon2<double>;
template class PolyLine2<float>;
template class PolyLine2<double>;

} // namespace gsk
