#include "platform/wildmagic4/Wm4/Wm4DistVector3Triangle3.h"

#include "Wm5Convert.h"

#include <Wm5DistPoint3Triangle3.h>

#include <cmath>

namespace Wm4 {

template <class Real>
Real DistVector3Triangle3<Real>::GetSquared()
{
    Wm5::DistPoint3Triangle3<Real> query(Detail::toWm5(m_point), Detail::toWm5(m_triangle));
    const Real squared = query.GetSquared();
    m_closest0 = m_point;
    m_closest1 = Detail::fromWm5(query.GetClosestPoint1());
    for (int i = 0; i < 3; ++i)
        m_bary[i] = query.GetTriangleBary(i);
    return squared;
}

template <class Real>
Real DistVector3Triangle3<Real>::Get()
{
    return std::sqrt(GetSquared());
}

template class DistVector3Triangle3<float>;
template class DistVector3Triangle3<double>;

} // namespace Wm4
