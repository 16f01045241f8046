#pragma once

#include "common/objects/Tolerance.h"
#include "common/objects/Vector2.h"
#include "platform/kpx/Kpx/Math.h"
#include "platform/nvl/common/LMMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Morvik::Objects {

template <class T>
class Plane3;

// A three-component vector (instances float and double): positions, normals
// and directions. Equality is tolerant (1e-5 per component), ordering exact.
template <class T>
class Vector3 {
public:
    T x{};
    T y{};
    T z{};

    Vector3() = default;
    explicit Vector3(T v) : x(v), y(v), z(v) {}
    // Keeps Vector3(0) from reading as the null pointer of the array form.
    explicit Vector3(int v) : x(T(v)), y(T(v)), z(T(v)) {}
    Vector3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
    explicit Vector3(const T* p) : x(p[0]), y(p[1]), z(p[2]) {}
    Vector3(const Kpx::vec3<float>& v) : x(T(v.x)), y(T(v.y)), z(T(v.z)) {}
    Vector3(const Kpx::vec3<double>& v) : x(T(v.x)), y(T(v.y)), z(T(v.z)) {}

    Vector3& operator=(const Kpx::vec3<T>& v)
    {
        x = v.x;
        y = v.y;
        z = v.z;
        return *this;
    }
    operator Kpx::vec3<T>() const { return {x, y, z}; }

    static Vector3 Origin() { return {T(0), T(0), T(0)}; }
    static Vector3 XAxis() { return {T(1), T(0), T(0)}; }
    static Vector3 YAxis() { return {T(0), T(1), T(0)}; }
    static Vector3 ZAxis() { return {T(0), T(0), T(1)}; }

    T& operator[](std::size_t i) { return (&x)[i]; }
    const T& operator[](std::size_t i) const { return (&x)[i]; }

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator+(T s) const { return {x + s, y + s, z + s}; }
    Vector3 operator-(T s) const { return {x - s, y - s, z - s}; }
    Vector3 operator*(T s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(T s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator+=(T s) { x += s; y += s; z += s; return *this; }
    Vector3& operator-=(T s) { x -= s; y -= s; z -= s; return *this; }
    Vector3& operator*=(T s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(T s) { x /= s; y /= s; z /= s; return *this; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 negate() const { return -*this; }

    bool isEqualTo(const Vector3& o, T tolerance) const
    {
        using Norvel::Esmira::Common::Math::equals;
        return equals(x, o.x, tolerance) && equals(y, o.y, tolerance) && equals(z, o.z, tolerance);
    }
    bool operator==(const Vector3& o) const { return isEqualTo(o, DefaultTolerance<T>); }
    bool operator!=(const Vector3& o) const { return !(*this == o); }

    // Lexicographic and exact; a component that is not a number passes the
    // decision on to the next one.
    bool operator<(const Vector3& o) const
    {
        if (x < o.x) return true;
        if (x > o.x) return false;
        if (y < o.y) return true;
        if (y > o.y) return false;
        return z < o.z;
    }
    bool operator>(const Vector3& o) const
    {
        if (x > o.x) return true;
        if (x < o.x) return false;
        if (y > o.y) return true;
        if (y < o.y) return false;
        return z > o.z;
    }

    T lengthSquared() const { return x * x + y * y + z * z; }
    T length() const { return std::sqrt(lengthSquared()); }
    T distanceTo(const Vector3& p) const { return (*this - p).length(); }
    bool isZeroLength() const { return Norvel::Esmira::Common::Math::zero(length(), DefaultTolerance<T>); }

    // Unit vector. A vector of (nearly) unit length is returned unchanged; a
    // zero vector gives components that are not a number: test isZeroLength
    // first where that can happen.
    Vector3 normalize() const
    {
        const T q = lengthSquared();
        if (Norvel::Esmira::Common::Math::equals(q, T(1), DefaultTolerance<T>)) return *this;
        return *this * (T(1) / std::sqrt(q));
    }
    Vector3& norm() { return *this = normalize(); }

    // Scales to the given length; a zero-length vector stays as it is.
    void setLength(T newLength)
    {
        const T d = length();
        if (Norvel::Esmira::Common::Math::zero(d, DefaultTolerance<T>)) return;
        *this *= T(newLength / d);
    }

    Vector3 getPerpendicularVector() const
    {
        if (Norvel::Esmira::Common::Math::zero(length(), DefaultTolerance<T>)) return Origin();
        if (isParallelTo(ZAxis(), T(1e-5))) return XAxis();
        return Vector3(y, -x, T(0)).normalize();
    }

    // The unsigned angle from this vector to the other; writes into axis the
    // unit axis of the right-handed rotation that turns this onto other, unless
    // the angle is 0 or π (or a vector is zero), when axis is left alone.
    T getSignedAngleTo(const Vector3& other, Vector3& axis) const
    {
        using Norvel::Esmira::Common::Math::equals;
        using Norvel::Esmira::Common::Math::zero;
        const T thisLength = length();
        const T otherLength = other.length();
        if (zero(thisLength, DefaultTolerance<T>) || zero(otherLength, DefaultTolerance<T>)) return T(0);
        // Clamped: rounding can push the cosine of nearly parallel vectors past ±1.
        const T cosine = std::clamp(dot(*this, other) / (otherLength * thisLength), T(-1), T(1));
        const T angle = std::acos(cosine);
        const T pi = T(3.141592653589793);
        if (zero(angle, DefaultTolerance<T>) || equals(angle, pi, DefaultTolerance<T>)) return angle;
        axis = cross(*this, other).normalize();
        return angle;
    }

    bool isCodirectionalTo(const Vector3& v, T tolerance) const
    {
        return normalize().isEqualTo(v.normalize(), tolerance);
    }
    bool isParallelTo(const Vector3& v, T tolerance) const
    {
        const Vector3 u = normalize();
        return u.isEqualTo(v.normalize(), tolerance) || u.isEqualTo((v * T(-1)).normalize(), tolerance);
    }
    bool isPerpendicularTo(const Vector3& v) const
    {
        return Norvel::Esmira::Common::Math::zero(dot(normalize(), v.normalize()), DefaultTolerance<T>);
    }

    static Vector3 makeLinearCombination(T a, const Vector3& u, T b, const Vector3& v)
    {
        return {a * u.x + b * v.x, a * u.y + b * v.y, a * u.z + b * v.z};
    }

    // Right-handed rotation by angle (radians) about axis through the origin.
    Vector3 rotateBy(T angle, const Vector3& axis) const
    {
        const Vector3 k = axis.normalize();
        const T d = dot(*this, k);
        const Vector3 w = *this - k * d;
        return w * T(std::cos(angle)) + cross(k, w) * T(std::sin(angle)) + k * d;
    }

    // The foot of this point on the plane (defined with the planes).
    Vector3 projectToPlane(const Plane3<T>& plane) const;

    Vector2<T> toVector2() const { return {x, y}; }
    Vector3<float> toFloat() const { return {float(x), float(y), float(z)}; }
    Vector3<double> toDouble() const { return {double(x), double(y), double(z)}; }

    static T dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 cross(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

static_assert(sizeof(Vector3<float>) == 3 * sizeof(float), "Vector3 components must be packed");
static_assert(sizeof(Vector3<double>) == 3 * sizeof(double), "Vector3 components must be packed");

} // namespace Morvik::Objects
