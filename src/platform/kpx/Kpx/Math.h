#pragma once

#include <cstddef>

namespace Kpx {

template <class T>
struct vec2 {
    T x{}, y{};
    vec2() = default;
    vec2(T x_, T y_) : x(x_), y(y_) {}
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
};

template <class T>
struct vec4 {
    T x{}, y{}, z{}, w{};
    vec4() = default;
    vec4(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}
    T& operator[](std::size_t i) { return (&x)[i]; }
    const T& operator[](std::size_t i) const { return (&x)[i]; }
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
