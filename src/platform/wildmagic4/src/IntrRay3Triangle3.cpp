#include "platform/wildmagic4/Wm4/Wm4IntrRay3Triangle3.h"

#include "Wm5Convert.h"

#include <Wm5IntrRay3Triangle3.h>

namespace Wm4 {
namespace {

template <class Real>
Wm5::Ray3<Real> toWm5Ray(const Ray3<Real>& ray)
{
    return Wm5::Ray3<Real>(Detail::toWm5(ray.Origin), Detail::toWm5(ray.Direction));
}

} // namespace

template <class Real>
bool IntrRay3Triangle3<Real>::Test()
{
    Wm5::IntrRay3Triangle3<Real> query(toWm5Ray(m_ray), Detail::toWm5(m_triangle));
    return query.Test();
}

template <class Real>
bool IntrRay3Triangle3<Real>::Find()
{
    Wm5::IntrRay3Triangle3<Real> query(toWm5Ray(m_ray), Detail::toWm5(m_triangle));
    if (!query.Find())
        return false;
    m_rayT = query.GetRayParameter();
    m_bary[0] = query.GetTriBary0();
    m_bary[1] = query.GetTriBary1();
    m_bary[2] = query.GetTriBary2();
    return true;
}

template class IntrRay3Triangle3<float>;
template class IntrRay3Triangle3<double>;

} // namespace Wm4
