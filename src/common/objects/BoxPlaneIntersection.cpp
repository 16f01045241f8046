#include "common/objects/Box.h"
#include "common/objects/Plane3.h"
#include "platform/wildmagic4/Wm4/Wm4IntrPlane3Box3.h"

namespace Morvik::Objects {

template <class T>
bool Box<T>::intersectsWith(const Plane3<T>& plane) const
{
    if (isEmpty()) return false;
    const Vector3<T> n = plane.normal();
    const Vector3<T> c = center();
    const Wm4::Plane3<T> wmPlane(Wm4::Vector3<T>(n.x, n.y, n.z), Vector3<T>::dot(n, plane.point()));
    const Wm4::Box3<T> wmBox(Wm4::Vector3<T>(c.x, c.y, c.z), Wm4::Vector3<T>(1, 0, 0), Wm4::Vector3<T>(0, 1, 0),
                             Wm4::Vector3<T>(0, 0, 1), xLength() / T(2), yLength() / T(2), zLength() / T(2));
    return Wm4::IntrPlane3Box3<T>(wmPlane, wmBox).Find();
}

template bool Box<float>::intersectsWith(const Plane3<float>&) const;
template bool Box<double>::intersectsWith(const Plane3<double>&) const;

} // namespace Morvik::Objects
