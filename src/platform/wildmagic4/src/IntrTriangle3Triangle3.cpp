#include "platform/wildmagic4/Wm4/Wm4IntrTriangle3Triangle3.h"

#include "Wm5Convert.h"

#include <Wm5IntrTriangle3Triangle3.h>

namespace Wm4 {
namespace {

template <class Real>
bool isDegenerate(const Triangle3<Real>& t)
{
    return !((t.V[1] - t.V[0]).Cross(t.V[2] - t.V[0]).SquaredLength() > Real(0));
}

} // namespace

template <class Real>
bool IntrTriangle3Triangle3<Real>::Test()
{
    // A triangle without area has no plane; Wild Magic 5 would divide by
    // its zero normal.
    if (isDegenerate(m_triangle0) || isDegenerate(m_triangle1))
        return false;
    Wm5::IntrTriangle3Triangle3<Real> query(Detail::toWm5(m_triangle0), Detail::toWm5(m_triangle1));
    query.mReportCoplanarIntersections = ReportCoplanarIntersections;
    return query.Test();
}

template <class Real>
bool IntrTriangle3Triangle3<Real>::Find()
{
    m_type = IT_EMPTY;
    m_quantity = 0;
    if (isDegenerate(m_triangle0) || isDegenerate(m_triangle1))
        return false;
    Wm5::IntrTriangle3Triangle3<Real> query(Detail::toWm5(m_triangle0), Detail::toWm5(m_triangle1));
    query.mReportCoplanarIntersections = ReportCoplanarIntersections;
    if (!query.Find())
        return false;
    m_type = query.GetIntersectionType();
    m_quantity = query.GetQuantity();
    if (m_quantity > 6)
        m_quantity = 6;
    for (int i = 0; i < m_quantity; ++i)
        m_points[i] = Detail::fromWm5(query.GetPoint(i));
    return true;
}

template class IntrTriangle3Triangle3<float>;
template class IntrTriangle3Triangle3<double>;

} // namespace Wm4
