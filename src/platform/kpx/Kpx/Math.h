#pragma once

#include <cmath>
#include <cstddef>

// The graphics system's small value types. Vectors are plain aggregates of
// packed components so that arrays of them can be handed to buffers as floats.
namespace Kpx {

template <class T>
struct vec2 {
    T x{}, y{};
    vec2() = default;
    vec2(T x_, T y_) : x(x_), y(y_) {}
    T& operator[](std::size_t i) { return (&x)[i]; }
    const T& operator[](std::size_t i) const { return (&x)[i]; }
    friend bool operator==(const vec2& a, const vec2& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const vec2& a, const vec2& b) { return !(a == b); }
    friend vec2 operator+(const vec2& a, const vec2& b) { return {a.x + b.x, a.y + b.y}; }
    friend vec2 operator-(const vec2& a, const vec2& b) { return {a.x - b.x, a.y - b.y}; }
    friend vec2 operator*(const vec2& a, T s) { return {a.x * s, a.y * s}; }
};

template <class T>
struct vec3 {
    T x{}, y{}, z{};
    vec3() = default;
    vec3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
    T& operator[](std::size_t i) { return (&x)[i]; }
    const T& operator[](std::size_t i) const { return (&x)[i]; }
    friend bool operator==(const vec3& a, const vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend bool operator!=(const vec3& a, const vec3& b) { return !(a == b); }
    friend vec3 operator+(const vec3& a, const vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend vec3 operator-(const vec3& a, const vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend vec3 operator-(const vec3& a) { return {-a.x, -a.y, -a.z}; }
    friend vec3 operator*(const vec3& a, T s) { return {a.x * s, a.y * s, a.z * s}; }
    friend vec3 operator*(T s, const vec3& a) { return {a.x * s, a.y * s, a.z * s}; }
    friend vec3 operator/(const vec3& a, T s) { return {a.x / s, a.y / s, a.z / s}; }
    vec3& operator+=(const vec3& b) { x += b.x; y += b.y; z += b.z; return *this; }
    vec3& operator-=(const vec3& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    vec3& operator*=(T s) { x *= s; y *= s; z *= s; return *this; }

    T Dot(const vec3& b) const { return x * b.x + y * b.y + z * b.z; }
    vec3 Cross(const vec3& b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }
    T LengthSquared() const { return Dot(*this); }
    T Length() const { return static_cast<T>(std::sqrt(LengthSquared())); }
    // Unit vector along this one; a zero vector stays zero.
    vec3 Normalized() const
    {
        const T l2 = LengthSquared();
        return l2 == T(0) ? *this : *this / static_cast<T>(std::sqrt(l2));
    }
};

template <class T>
struct vec4 {
    T x{}, y{}, z{}, w{};
    vec4() = default;
    vec4(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}
    T& operator[](std::size_t i) { return (&x)[i]; }
    const T& operator[](std::size_t i) const { return (&x)[i]; }
    friend bool operator==(const vec4& a, const vec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
    friend bool operator!=(const vec4& a, const vec4& b) { return !(a == b); }
};

using float3 = vec3<float>;

// Sixteen elements; element 4i + j is row i, column j. Points are row vectors
// multiplied from the left, so the translation sits in elements 12 to 14.
template <class T>
struct mat4 {
    T m[16]{};
    T& operator[](std::size_t i) { return m[i]; }
    const T& operator[](std::size_t i) const { return m[i]; }
    T* data() { return m; }
    const T* data() const { return m; }
};

static_assert(sizeof(vec3<float>) == 12 && sizeof(vec3<double>) == 24, "vectors must be packed");
static_assert(sizeof(mat4<float>) == 64, "matrices must be sixteen packed elements");

} // namespace Kpx
