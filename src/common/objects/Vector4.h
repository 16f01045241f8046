#pragma once

#include "common/objects/Vector3.h"

#include <cmath>
#include <cstddef>
#include <type_traits>

namespace Morvik::Objects {

// A four-component vector (instances float, double and unsigned short; the
// last has only its four-value constructor and copying). The default value is
// the homogeneous origin (0, 0, 0, 1). Quaternions are Vector4 (x, y, z, w).
template <class T>
class Vector4 {
public:
    T x{};
    T y{};
    T z{};
    T w{};

    Vector4() requires std::is_floating_point_v<T> : w(T(1)) {}
    explicit Vector4(T v) requires std::is_floating_point_v<T> : x(v), y(v), z(v), w(v) {}
    Vector4(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}
    Vector4(const Vector4&) = default;
    Vector4& operator=(const Vector4&) = default;

    T& operator[](std::size_t i) { return (&x)[i]; }
    const T& operator[](std::size_t i) const { return (&x)[i]; }

    Vector4 operator*(const Vector4& o) const { return {x * o.x, y * o.y, z * o.z, w * o.w}; }
    Vector4 operator*(T s) const { return {x * s, y * s, z * s, w * s}; }
    Vector4 operator+(T s) const { return {x + s, y + s, z + s, w + s}; }
    Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    Vector4& operator+=(T s) { x += s; y += s; z += s; w += s; return *this; }

    // Unlike Vector3's, this unary minus negates the vector itself and returns
    // a copy of the negated value.
    Vector4 operator-()
    {
        x = -x;
        y = -y;
        z = -z;
        w = -w;
        return *this;
    }

    // Unit four-vector; unchanged only when the squared length is exactly 1.
    Vector4 normalize() const
    {
        const T q = x * x + y * y + z * z + w * w;
        if (q == T(1)) return *this;
        return *this * (T(1) / std::sqrt(q));
    }

    Vector3<T> toVector3() const { return {x, y, z}; }
    Vector4<float> toFloat() const { return {float(x), float(y), float(z), float(w)}; }
    Vector4<double> toDouble() const { return {double(x), double(y), double(z), double(w)}; }
};

static_assert(sizeof(Vector4<float>) == 4 * sizeof(float), "Vector4 components must be packed");
static_assert(sizeof(Vector4<unsigned short>) == 8, "Vector4 components must be packed");

} // namespace Morvik::Objects
