#include "platform/wildmagic4/Wm4/Wm4IntrTriangle3Box3.h"

#include "Wm5Convert.h"

#include <Wm5IntrTriangle3Box3.h>

namespace Wm4 {

template <class Real>
bool IntrTriangle3Box3<Real>::Test() const
{
    const Wm5::Triangle3<Real> triangle = Detail::toWm5(m_triangle);
    const Wm5::Box3<Real> box = Detail::toWm5(m_box);
    return Wm5::IntrTriangle3Box3<Real>(triangle, box).Test();
}

template <class Real>
bool IntrTriangle3Box3<Real>::Find()
{
    m_points.clear();
    const Wm5::Triangle3<Real> triangle = Detail::toWm5(m_triangle);
    const Wm5::Box3<Real> box = Detail::toWm5(m_box);
    Wm5::IntrTriangle3Box3<Real> query(triangle, box);
    if (!query.Find()) return false;
    for (int i = 0; i < query.GetQuantity(); ++i) m_points.push_back(Detail::fromWm5(query.GetPoint(i)));
    return !m_points.empty();
}

template class IntrTriangle3Box3<float>;
template class IntrTriangle3Box3<double>;

} // namespace Wm4
