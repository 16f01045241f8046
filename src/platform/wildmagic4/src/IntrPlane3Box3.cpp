#include "platform/wildmagic4/Wm4/Wm4IntrPlane3Box3.h"

#include "Wm5Convert.h"

#include <Wm5IntrPlane3Box3.h>
#include <Wm5Plane3.h>

namespace Wm4 {

template <class Real>
bool IntrPlane3Box3<Real>::Test() const
{
    // Wild Magic 5 has no find query for this pair; its test answers the same
    // question (does the plane meet the box).
    Wm5::Plane3<Real> plane(Detail::toWm5(m_plane.Normal), m_plane.Constant);
    Wm5::Box3<Real> box = Detail::toWm5(m_box);
    return Wm5::IntrPlane3Box3<Real>(plane, box).Test();
}

template class IntrPlane3Box3<float>;
template class IntrPlane3Box3<double>;

} // namespace Wm4
