#pragma once

#include "common/objects/Ellipse2.h"
#include "common/objects/Ellipse3.h"

namespace Morvik::Objects {

template <class T>
class Plane3;
template <class T>
class Matrix4;

// A circle in space: an Ellipse3 with equal radii. Built from a centre, a
// normal n and a radius, its minor axis is the perpendicular of n (always in
// the xy plane) and its major axis minor × n; normal() therefore returns −n
// normalised. A zero normal gives axes that are not numbers.
template <class T>
class Circle3 : public Ellipse3<T> {
public:
    Circle3() = default;
    Circle3(const Vector3<T>& center, const Vector3<T>& normal, T radius);

    T radius() const { return this->majorAxisRadius(); }
    // The rim point on the line through the centre along the plane normal's
    // projection into the circle's plane, on the side where the minor-axis
    // component is positive; the plane's position does not enter.
    Vector3<T> closestPointTo(const Plane3<T>& plane) const;
    // The image of the circle under the view and a pinhole camera at the
    // view-space origin whose image plane lies at distance f along +z.
    Ellipse2<T> perspectiveProject(const Matrix4<T>& view, T f) const;

private:
    static Ellipse3<T> fromNormal(const Vector3<T>& center, const Vector3<T>& normal, T radius);
};

extern template class Circle3<float>;
extern template class Circle3<double>;

} // namespace Morvik::Objects
