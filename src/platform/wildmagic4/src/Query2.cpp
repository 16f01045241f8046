// The 2D predicate family: floating point, two exact integer kinds, exact
// rational (GMP) and floating point filtered by a rational fallback.

#include "platform/wildmagic4/Wm4/Wm4Query2.h"
#include "platform/wildmagic4/Wm4/Wm4Query2Filtered.h"
#include "platform/wildmagic4/Wm4/Wm4Query2Int64.h"
#include "platform/wildmagic4/Wm4/Wm4Query2TInteger.h"
#include "platform/wildmagic4/Wm4/Wm4Query2TRational.h"

#include <gmpxx.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Wm4 {
namespace {

template <typename T>
int SignOf(const T& value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Sorts two indices ascending; true when they were already in order.
bool SortAscending(int& a, int& b)
{
    if (a <= b)
        return true;
    std::swap(a, b);
    return false;
}

// Sorts three indices ascending; true for an even reordering.
bool SortAscending(int& a, int& b, int& c)
{
    bool even = true;
    if (a > b) { std::swap(a, b); even = !even; }
    if (b > c) { std::swap(b, c); even = !even; }
    if (a > b) { std::swap(a, b); even = !even; }
    return even;
}

// Determinant of the line test: positive when p is right of v0 -> v1.
template <typename T>
T LineDet(T px, T py, T x0, T y0, T x1, T y1)
{
    const T dx = px - x0, dy = py - y0;
    const T ex = x1 - x0, ey = y1 - y0;
    return dx * ey - ex * dy;
}

// In-circle determinant: positive when p is inside the circle through the
// counterclockwise triangle.
template <typename T>
T CircleDet(T px, T py, T x0, T y0, T x1, T y1, T x2, T y2)
{
    const T d0x = x0 - px, d0y = y0 - py;
    const T d1x = x1 - px, d1y = y1 - py;
    const T d2x = x2 - px, d2y = y2 - py;
    const T z0 = d0x * d0x + d0y * d0y;
    const T z1 = d1x * d1x + d1y * d1y;
    const T z2 = d2x * d2x + d2y * d2y;
    return d0x * (d1y * z2 - z1 * d2y) - d0y * (d1x * z2 - z1 * d2x) + z0 * (d1x * d2y - d1y * d2x);
}

template <typename T>
int CircleSign(const T& det)
{
    return det > 0 ? -1 : (det < 0 ? 1 : 0);
}

} // namespace

// ---- floating point --------------------------------------------------------

template <class Real>
Query2<Real>::Query2(int iVQuantity, const Vector2<Real>* akVertex) : m_iVQuantity(iVQuantity), m_akVertex(akVertex)
{
}

template <class Real>
int Query2<Real>::ToLine(int i, int iV0, int iV1) const
{
    return ToLine(m_akVertex[i], iV0, iV1);
}

template <class Real>
int Query2<Real>::ToLine(const Vector2<Real>& rkP, int iV0, int iV1) const
{
    const bool inOrder = SortAscending(iV0, iV1);
    const Vector2<Real>& a = m_akVertex[iV0];
    const Vector2<Real>& b = m_akVertex[iV1];
    Real det = LineDet<Real>(rkP.X(), rkP.Y(), a.X(), a.Y(), b.X(), b.Y());
    if (!inOrder)
        det = -det;
    return SignOf(det);
}

template <class Real>
int Query2<Real>::ToCircumcircle(int i, int iV0, int iV1, int iV2) const
{
    return ToCircumcircle(m_akVertex[i], iV0, iV1, iV2);
}

template <class Real>
int Query2<Real>::ToCircumcircle(const Vector2<Real>& rkP, int iV0, int iV1, int iV2) const
{
    const bool even = SortAscending(iV0, iV1, iV2);
    const Vector2<Real>& a = m_akVertex[iV0];
    const Vector2<Real>& b = m_akVertex[iV1];
    const Vector2<Real>& c = m_akVertex[iV2];
    Real det = CircleDet<Real>(rkP.X(), rkP.Y(), a.X(), a.Y(), b.X(), b.Y(), c.X(), c.Y());
    if (!even)
        det = -det;
    return CircleSign(det);
}

// ---- integer kinds ---------------------------------------------------------
// Coordinates are truncated; 128-bit determinants are exact for coordinates
// below 2^24 in magnitude (super-triangles of the scaled kinds included).

namespace {
using Wide = __int128;

template <class Real, typename Int>
Wide Truncate(Real v)
{
    return static_cast<Wide>(static_cast<Int>(v));
}

template <class Real, typename Int>
int IntLine(const Vector2<Real>& p, const Vector2<Real>& a, const Vector2<Real>& b)
{
    return SignOf(LineDet<Wide>(Truncate<Real, Int>(p.X()), Truncate<Real, Int>(p.Y()), Truncate<Real, Int>(a.X()),
                                Truncate<Real, Int>(a.Y()), Truncate<Real, Int>(b.X()), Truncate<Real, Int>(b.Y())));
}

template <class Real, typename Int>
int IntCircle(const Vector2<Real>& p, const Vector2<Real>& a, const Vector2<Real>& b, const Vector2<Real>& c)
{
    return CircleSign(CircleDet<Wide>(Truncate<Real, Int>(p.X()), Truncate<Real, Int>(p.Y()),
                                      Truncate<Real, Int>(a.X()), Truncate<Real, Int>(a.Y()),
                                      Truncate<Real, Int>(b.X()), Truncate<Real, Int>(b.Y()),
                                      Truncate<Real, Int>(c.X()), Truncate<Real, Int>(c.Y())));
}
} // namespace

template <class Real>
int Query2Int64<Real>::ToLine(int i, int iV0, int iV1) const
{
    return ToLine(this->m_akVertex[i], iV0, iV1);
}
template <class Real>
int Query2Int64<Real>::ToLine(const Vector2<Real>& rkP, int iV0, int iV1) const
{
    return IntLine<Real, std::int64_t>(rkP, this->m_akVertex[iV0], this->m_akVertex[iV1]);
}
template <class Real>
int Query2Int64<Real>::ToCircumcircle(int i, int iV0, int iV1, int iV2) const
{
    return ToCircumcircle(this->m_akVertex[i], iV0, iV1, iV2);
}
template <class Real>
int Query2Int64<Real>::ToCircumcircle(const Vector2<Real>& rkP, int iV0, int iV1, int iV2) const
{
    const Vector2<Real>* v = this->m_akVertex;
    return IntCircle<Real, std::int64_t>(rkP, v[iV0], v[iV1], v[iV2]);
}

template <class Real>
int Query2TInteger<Real>::ToLine(int i, int iV0, int iV1) const
{
    return ToLine(this->m_akVertex[i], iV0, iV1);
}
template <class Real>
int Query2TInteger<Real>::ToLine(const Vector2<Real>& rkP, int iV0, int iV1) const
{
    return IntLine<Real, std::int32_t>(rkP, this->m_akVertex[iV0], this->m_akVertex[iV1]);
}
template <class Real>
int Query2TInteger<Real>::ToCircumcircle(int i, int iV0, int iV1, int iV2) const
{
    return ToCircumcircle(this->m_akVertex[i], iV0, iV1, iV2);
}
template <class Real>
int Query2TInteger<Real>::ToCircumcircle(const Vector2<Real>& rkP, int iV0, int iV1, int iV2) const
{
    const Vector2<Real>* v = this->m_akVertex;
    return IntCircle<Real, std::int32_t>(rkP, v[iV0], v[iV1], v[iV2]);
}

// ---- rational --------------------------------------------------------------

template <class Real>
struct Query2TRational<Real>::Cache {
    std::vector<mpq_class> x, y;
    std::vector<bool> converted;
};

template <class Real>
Query2TRational<Real>::Query2TRational(int iVQuantity, const Vector2<Real>* akVertex)
    : Query2<Real>(iVQuantity, akVertex), m_pCache(new Cache)
{
    const std::size_t n = iVQuantity > 0 ? static_cast<std::size_t>(iVQuantity) : 0;
    m_pCache->x.resize(n);
    m_pCache->y.resize(n);
    m_pCache->converted.assign(n, false);
}

template <class Real>
Query2TRational<Real>::~Query2TRational() = default;

namespace {
// A finite float or double converts to a rational exactly.
struct RPoint {
    mpq_class x, y;
};

template <class Real>
RPoint ToRational(const Vector2<Real>& p)
{
    return {mpq_class(static_cast<double>(p.X())), mpq_class(static_cast<double>(p.Y()))};
}

template <class Cache, class Real>
RPoint CachedRational(Cache& cache, const Vector2<Real>* v, int i)
{
    if (!cache.converted[i]) {
        cache.x[i] = static_cast<double>(v[i].X());
        cache.y[i] = static_cast<double>(v[i].Y());
        cache.converted[i] = true;
    }
    return {cache.x[i], cache.y[i]};
}

int RationalLine(const RPoint& p, const RPoint& a, const RPoint& b)
{
    const mpq_class det = LineDet<mpq_class>(p.x, p.y, a.x, a.y, b.x, b.y);
    return sgn(det);
}

int RationalCircle(const RPoint& p, const RPoint& a, const RPoint& b, const RPoint& c)
{
    const mpq_class det = CircleDet<mpq_class>(p.x, p.y, a.x, a.y, b.x, b.y, c.x, c.y);
    const int s = sgn(det);
    return -s;
}
} // namespace

template <class Real>
int Query2TRational<Real>::ToLine(int i, int iV0, int iV1) const
{
    const Vector2<Real>* v = this->m_akVertex;
    return RationalLine(CachedRational(*m_pCache, v, i), CachedRational(*m_pCache, v, iV0),
                        CachedRational(*m_pCache, v, iV1));
}
template <class Real>
int Query2TRational<Real>::ToLine(const Vector2<Real>& rkP, int iV0, int iV1) const
{
    const Vector2<Real>* v = this->m_akVertex;
    return RationalLine(ToRational(rkP), CachedRational(*m_pCache, v, iV0), CachedRational(*m_pCache, v, iV1));
}
template <class Real>
int Query2TRational<Real>::ToCircumcircle(int i, int iV0, int iV1, int iV2) const
{
    const Vector2<Real>* v = this->m_akVertex;
    return RationalCircle(CachedRational(*m_pCache, v, i), CachedRational(*m_pCache, v, iV0),
                          CachedRational(*m_pCache, v, iV1), CachedRational(*m_pCache, v, iV2));
}
template <class Real>
int Query2TRational<Real>::ToCircumcircle(const Vector2<Real>& rkP, int iV0, int iV1, int iV2) const
{
    const Vector2<Real>* v = this->m_akVertex;
    return RationalCircle(ToRational(rkP), CachedRational(*m_pCache, v, iV0), CachedRational(*m_pCache, v, iV1),
                          CachedRational(*m_pCache, v, iV2));
}

// ---- filtered --------------------------------------------------------------

template <class Real>
Query2Filtered<Real>::Query2Filtered(int iVQuantity, const Vector2<Real>* akVertex, Real fUncertainty)
    : Query2<Real>(iVQuantity, akVertex), m_kRQuery(iVQuantity, akVertex), m_fUncertainty(fUncertainty)
{
}

template <class Real>
int Query2Filtered<Real>::ToLine(int i, int iV0, int iV1) const
{
    if (m_fUncertainty >= Real(1))
        return m_kRQuery.ToLine(i, iV0, iV1);
    const int answer = ToLine(this->m_akVertex[i], iV0, iV1);
    return answer;
}

template <class Real>
int Query2Filtered<Real>::ToLine(const Vector2<Real>& rkP, int iV0, int iV1) const
{
    if (m_fUncertainty >= Real(1))
        return m_kRQuery.ToLine(rkP, iV0, iV1);
    int a = iV0, b = iV1;
    const bool inOrder = SortAscending(a, b);
    const Vector2<Real> d = rkP - this->m_akVertex[a];
    const Vector2<Real> e = this->m_akVertex[b] - this->m_akVertex[a];
    Real det = d.X() * e.Y() - e.X() * d.Y();
    if (!inOrder)
        det = -det;
    if (std::fabs(det) >= m_fUncertainty * d.Length() * e.Length())
        return SignOf(det);
    return m_kRQuery.ToLine(rkP, iV0, iV1);
}

template <class Real>
int Query2Filtered<Real>::ToCircumcircle(int i, int iV0, int iV1, int iV2) const
{
    if (m_fUncertainty >= Real(1))
        return m_kRQuery.ToCircumcircle(i, iV0, iV1, iV2);
    return ToCircumcircle(this->m_akVertex[i], iV0, iV1, iV2);
}

template <class Real>
int Query2Filtered<Real>::ToCircumcircle(const Vector2<Real>& rkP, int iV0, int iV1, int iV2) const
{
    if (m_fUncertainty >= Real(1))
        return m_kRQuery.ToCircumcircle(rkP, iV0, iV1, iV2);
    int a = iV0, b = iV1, c = iV2;
    const bool even = SortAscending(a, b, c);
    const Vector2<Real>* v = this->m_akVertex;
    Real det = CircleDet<Real>(rkP.X(), rkP.Y(), v[a].X(), v[a].Y(), v[b].X(), v[b].Y(), v[c].X(), v[c].Y());
    if (!even)
        det = -det;
    // Lengths of the three lifted rows of the determinant.
    Real scale = m_fUncertainty;
    for (const Vector2<Real>* q : {&v[a], &v[b], &v[c]}) {
        const Vector2<Real> r = *q - rkP;
        const Real z = r.SquaredLength();
        scale *= std::sqrt(r.SquaredLength() + z * z);
    }
    if (std::fabs(det) >= scale)
        return CircleSign(det);
    return m_kRQuery.ToCircumcircle(rkP, iV0, iV1, iV2);
}

template class Query2<float>;
template class Query2<double>;
template class Query2Int64<float>;
template class Query2Int64<double>;
template class Query2TInteger<float>;
template class Query2TInteger<double>;
template class Query2TRational<float>;
template class Query2TRational<double>;
template class Query2Filtered<float>;
template class Query2Filtered<double>;

} // namespace Wm4
