#include "common/objects/Circle3.h"

#include "common/objects/Matrix4.h"
#include "common/objects/Plane3.h"
#include "platform/nvl/common/LMMath.h"

#include <algorithm>
#include <cmath>

namespace Morvik::Objects {
namespace {

template <class T>
constexpr T halfPi()
{
    return T(1.5707963267948966);
}

// Coefficients of a·x² + 2b·xy + c·y² + 2d·x + 2e·y + g = 0.
template <class T>
struct Conic {
    T a, b, c, d, e, g;
};

// The image of the circle (centre c, plane normal n, radius r, camera space)
// on the plane z = f seen from the origin. An image point (x, y) is the ray
// direction v = (x, y, f); the ray meets the circle's plane at
// P = (n·c / n·v)·v, which lies on the circle when |P − c|² = r². Multiplied
// by (n·v)² this is the quadratic form vᵀQv = 0 with
// Q = k²·I − k·(n·cᵀ + c·nᵀ) + (|c|² − r²)·n·nᵀ, k = n·c.
template <class T>
Conic<T> imageConic(const Vector3<T>& c, const Vector3<T>& n, T r, T f)
{
    const T k = Vector3<T>::dot(n, c);
    const T w = Vector3<T>::dot(c, c) - r * r;
    auto q = [&](int i, int j) { return (i == j ? k * k : T(0)) - k * (n[i] * c[j] + c[i] * n[j]) + w * n[i] * n[j]; };
    return {q(0, 0), q(0, 1), q(1, 1), q(0, 2) * f, q(1, 2) * f, q(2, 2) * f * f};
}

} // namespace

template <class T>
Ellipse3<T> Circle3<T>::fromNormal(const Vector3<T>& center, const Vector3<T>& normal, T radius)
{
    const Vector3<T> minor = normal.getPerpendicularVector().normalize();
    const Vector3<T> major = Vector3<T>::cross(minor, normal).normalize();
    return Ellipse3<T>(center, major, minor, radius, radius);
}

template <class T>
Circle3<T>::Circle3(const Vector3<T>& center, const Vector3<T>& normal, T radius)
    : Ellipse3<T>(fromNormal(center, normal, radius))
{
}

template <class T>
Vector3<T> Circle3<T>::closestPointTo(const Plane3<T>& plane) const
{
    const Vector3<T> p = plane.normal();
    const T r = radius();
    const Vector3<T> m = this->minorAxis();
    const Vector3<T> big = this->majorAxis();
    if (Norvel::Esmira::Common::Math::equals(std::fabs(Vector3<T>::dot(p, this->normal())), T(1), T(1e-5)))
        return this->center() + m * r;
    const T theta = std::atan(Vector3<T>::dot(p, big) / Vector3<T>::dot(p, m));
    return this->center() + m * (r * T(std::cos(theta))) + big * (r * T(std::sin(theta)));
}

template <class T>
Ellipse2<T> Circle3<T>::perspectiveProject(const Matrix4<T>& view, T f) const
{
    const Vector3<T> centre = view.TransformPoint(this->center());
    const Vector3<T> n = view.TransformVector(this->normal());
    const Conic<T> q = imageConic(centre, n, radius(), f);
    const T a = q.a, b = q.b, c = q.c, d = q.d, e = q.e, g = q.g;

    const T delta = b * b - a * c;
    const T x0 = (c * d - b * e) / delta;
    const T y0 = (a * e - b * d) / delta;
    const T k = T(2) * (a * e * e + c * d * d + g * b * b - T(2) * b * d * e - a * c * g);
    const T s = std::sqrt((a - c) * (a - c) + T(4) * b * b);
    const T s1 = std::sqrt(k / (delta * (s - (a + c))));
    const T s2 = std::sqrt(k / (delta * (-s - (a + c))));

    T phi = T(0);
    if (b == T(0)) {
        phi = a > c ? halfPi<T>() : T(0);
    } else if (a < c) {
        phi = T(0.5) * std::atan(T(2) * b / (a - c));
    } else if (a > c) {
        phi = T(0.5) * std::atan(T(2) * b / (a - c)) + halfPi<T>();
    }
    const Vector3<T> major3 = Vector3<T>::XAxis().rotateBy(phi, Vector3<T>::ZAxis());
    const Vector3<T> minor3 = major3.rotateBy(halfPi<T>(), Vector3<T>::ZAxis());
    return Ellipse2<T>(Vector2<T>(x0, y0), major3.toVector2(), minor3.toVector2(), std::max(s1, s2),
                       std::min(s1, s2));
}

template class Circle3<float>;
template class Circle3<double>;

} // namespace Morvik::Objects
