#pragma once

#include "common/objects/Tolerance.h"
#include "common/objects/Vector3.h"
#include "platform/nvl/common/LMMath.h"

namespace Morvik::Objects {

// An infinite plane (instances float and double): the points x with
// normal·x = constant. The normal is a unit vector and points to the positive
// side. The default plane is all zeros and is not usable. Collinear points or
// a zero normal give a normal that is not a number.
template <class T>
class Plane3 {
public:
    Plane3() = default;
    // The plane through p0; counter-clockwise points seen from the positive
    // side give a normal pointing towards the viewer.
    Plane3(const Vector3<T>& p0, const Vector3<T>& p1, const Vector3<T>& p2)
        : m_point(p0), m_normal(Vector3<T>::cross(p1 - p0, p2 - p0).normalize()),
          m_constant(Vector3<T>::dot(m_normal, p0)) {}
    Plane3(const Vector3<T>& point, const Vector3<T>& normal)
        : m_point(point), m_normal(normal.normalize()), m_constant(Vector3<T>::dot(m_normal, point)) {}

    Vector3<T> normal() const { return m_normal; }
    Vector3<T> point() const { return m_point; }
    T constant() const { return m_constant; }

    // Signed: positive on the side the normal points to.
    T distanceTo(const Vector3<T>& p) const
    {
        return m_normal.x * p.x + m_normal.y * p.y + m_normal.z * p.z - m_constant;
    }
    // −1, 0 or +1 with no tolerance: only an exact zero (or a distance that is
    // not a number) gives 0.
    int whichSide(const Vector3<T>& p)
    {
        const T s = distanceTo(p);
        if (s < T(0)) return -1;
        if (s > T(0)) return 1;
        return 0;
    }

private:
    Vector3<T> m_point;
    Vector3<T> m_normal;
    T m_constant = T(0);
};

template <class T>
Vector3<T> Vector3<T>::projectToPlane(const Plane3<T>& plane) const
{
    const Vector3<T> n = plane.normal();
    if (Norvel::Esmira::Common::Math::zero(n.length(), DefaultTolerance<T>)) return *this;
    const T t = dot(n, *this - plane.point());
    return *this - n * t;
}

} // namespace Morvik::Objects
