#include "common/objects/Ray3.h"

#include "common/objects/Circle3.h"
#include "common/objects/Plane3.h"
#include "common/objects/Tolerance.h"
#include "platform/nvl/common/LMMath.h"

#include <cmath>

namespace Morvik::Objects {
namespace {

template <class T>
Plane3<T> planeOf(const Circle3<T>& circle)
{
    return Plane3<T>(circle.center(), circle.normal().normalize());
}

template <class T>
Vector3<T> unitUnlessZero(Vector3<T> v)
{
    if (!v.isZeroLength()) v.norm();
    return v;
}

} // namespace

template <class T>
Ray3<T>::Ray3(const Vector3<T>& origin, const Vector3<T>& direction)
    : m_origin(origin), m_direction(unitUnlessZero(direction))
{
}

template <class T>
T Ray3<T>::distanceTo(const Vector3<T>& p) const
{
    const Vector3<T> w = m_origin - p;
    const T s = Vector3<T>::dot(w, m_direction);
    return (w - m_direction * s).length();
}

template <class T>
bool Ray3<T>::intersectsWith(const Plane3<T>& plane, Vector3<T>& out) const
{
    using Norvel::Esmira::Common::Math::zero;
    const Vector3<T> n = plane.normal();
    if (m_direction.isZeroLength()) {
        out = m_origin;
        return zero(std::fabs(Vector3<T>::dot(n, m_origin) - plane.constant()), DefaultTolerance<T>);
    }
    const T denominator = Vector3<T>::dot(n, m_direction);
    if (zero(denominator, DefaultTolerance<T>)) return false;
    const T t = Vector3<T>::dot(n, plane.point() - m_origin) / denominator;
    out = m_origin + m_direction * t;
    return true;
}

template <class T>
bool Ray3<T>::intersectsWith(const Circle3<T>& circle, std::vector<Vector3<T>>& out) const
{
    out.clear();
    const Vector3<T> center = circle.center();
    const T radius = circle.radius();
    Vector3<T> hit;
    if (intersectsWith(planeOf(circle), hit)) {
        if (!Norvel::Esmira::Common::Math::equals((hit - center).length(), radius, DefaultTolerance<T>)) return false;
        out.push_back(hit);
        return true;
    }
    // Parallel to the plane: only a ray lying in it can meet the rim. A ray
    // whose origin is the centre itself lies in the plane.
    const Vector3<T> w = m_origin - center;
    if (!w.isZeroLength() && !circle.normal().isPerpendicularTo(w)) return false;
    const T b = Vector3<T>::dot(m_direction, w);
    const T d = b * b - (w.lengthSquared() - radius * radius);
    if (d < T(0)) return false;
    const T s = std::sqrt(d);
    out.push_back(m_origin + m_direction * (-b + s));
    if (d > T(0)) out.push_back(m_origin + m_direction * (-b - s));
    return true;
}

template <class T>
Ray3<T> Ray3<T>::projectToPlane(const Plane3<T>& plane) const
{
    const Vector3<T> n = plane.normal();
    const Vector3<T> projected = unitUnlessZero(m_direction - n * Vector3<T>::dot(n, m_direction));
    Vector3<T> newOrigin;
    if (!intersectsWith(plane, newOrigin))
        newOrigin = m_origin - n * Vector3<T>::dot(n, m_origin - plane.point());
    return Ray3(newOrigin, projected);
}

template <class T>
bool Ray3<T>::projectedIntersectsWith(const Circle3<T>& circle, std::vector<Vector3<T>>& out) const
{
    out.clear();
    return projectToPlane(planeOf(circle)).intersectsWith(circle, out);
}

template <class T>
Vector3<T> Ray3<T>::nearestProjectedPointTo(const Circle3<T>& circle) const
{
    const Vector3<T> n = circle.normal();
    const T grazing = T(std::sin(0.05f));
    if (std::fabs(Vector3<T>::dot(n, m_direction)) > grazing) {
        Vector3<T> hit;
        intersectsWith(planeOf(circle), hit);
        return hit;
    }
    std::vector<Vector3<T>> points;
    if (projectedIntersectsWith(circle, points)) {
        Vector3<T> best = points.front();
        for (const auto& p : points)
            if (Vector3<T>::dot(m_direction, best - p) > T(0)) best = p;
        return best;
    }
    const Vector3<T> footOfOrigin = m_origin - n * Vector3<T>::dot(m_origin - circle.center(), n);
    const Vector3<T> u = (m_direction - n * Vector3<T>::dot(n, m_direction)).normalize();
    return footOfOrigin + u * Vector3<T>::dot(u, circle.center() - footOfOrigin);
}

template class Ray3<float>;
template class Ray3<double>;

} // namespace Morvik::Objects
