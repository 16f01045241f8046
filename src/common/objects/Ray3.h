#pragma once

#include "common/objects/Vector3.h"

#include <vector>

namespace Morvik::Objects {

template <class T>
class Plane3;
template <class T>
class Circle3;

// The picking ray (instances float and double): an origin and a unit
// direction (a direction of zero length is kept as given). Every query works
// on the whole line: parameters behind the origin are accepted.
template <class T>
class Ray3 {
public:
    Ray3() = default;
    Ray3(const Vector3<T>& origin, const Vector3<T>& direction);

    Vector3<T> operator*(T t) const { return m_origin + m_direction * t; }
    Vector3<T> origin() const { return m_origin; }
    Vector3<T> direction() const { return m_direction; }

    // Distance from p to the ray's line.
    T distanceTo(const Vector3<T>& p) const;
    // Where the line crosses the plane. False, with out untouched, when the
    // ray is parallel to the plane (even lying in it); a zero direction tests
    // whether the origin lies on the plane and writes the origin.
    bool intersectsWith(const Plane3<T>& plane, Vector3<T>& out) const;
    // Where the line meets the circle's rim (not its disc): one point when it
    // crosses the circle's plane on the rim, up to two (larger parameter
    // first) when it lies in that plane.
    bool intersectsWith(const Circle3<T>& circle, std::vector<Vector3<T>>& out) const;
    // The orthogonal projection of the ray onto the plane.
    Ray3 projectToPlane(const Plane3<T>& plane) const;
    bool projectedIntersectsWith(const Circle3<T>& circle, std::vector<Vector3<T>>& out) const;
    // The point a drag of a rotation ring follows: the crossing with the
    // ring's plane, or for a grazing ray the first rim point met by the
    // projected ray, or the projected line's point nearest the centre.
    Vector3<T> nearestProjectedPointTo(const Circle3<T>& circle) const;

private:
    Vector3<T> m_origin;
    Vector3<T> m_direction;
};

extern template class Ray3<float>;
extern template class Ray3<double>;

} // namespace Morvik::Objects
