#pragma once

#include <cmath>

// Double-precision value types of the navigation library.
namespace Pivota {

namespace Math {
constexpr double PI = 3.14159265358979323846;
constexpr double DEG_TO_RAD = PI / 180.0;
constexpr double RAD_TO_DEG = 180.0 / PI;
// Lengths below this count as zero.
constexpr double ZERO_TOLERANCE = 1e-12;
} // namespace Math

struct Vector2 {
    double x = 0.0, y = 0.0;
    Vector2() = default;
    Vector2(double x_, double y_) : x(x_), y(y_) {}
    friend Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(const Vector2& a, double s) { return {a.x * s, a.y * s}; }
    friend bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
    double Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    double x = 0.0, y = 0.0, z = 0.0;
    Vector3() = default;
    Vector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    double& operator[](int i) { return (&x)[i]; }
    double operator[](int i) const { return (&x)[i]; }
    friend Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(const Vector3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(double s, const Vector3& a) { return a * s; }
    friend Vector3 operator/(const Vector3& a, double s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(const Vector3& b) { x += b.x; y += b.y; z += b.z; return *this; }
    Vector3& operator-=(const Vector3& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    Vector3& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
    friend bool operator==(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

    double Dot(const Vector3& b) const { return x * b.x + y * b.y + z * b.z; }
    Vector3 Cross(const Vector3& b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }
    double LengthSquared() const { return Dot(*this); }
    double Length() const { return std::sqrt(LengthSquared()); }
    bool IsZero() const { return LengthSquared() <= Math::ZERO_TOLERANCE * Math::ZERO_TOLERANCE; }
    // Makes the vector unit length and answers its former length; a zero
    // vector stays zero.
    double Normalize()
    {
        const double l = Length();
        if (l > Math::ZERO_TOLERANCE) *this = *this / l;
        return l;
    }
    Vector3 Normalized() const
    {
        Vector3 v = *this;
        v.Normalize();
        return v;
    }
};

// A rectangle by centre and half extents (window pixels in the renderer).
struct Box2 {
    Vector2 center;
    Vector2 halfExtents;
    Box2() = default;
    Box2(const Vector2& c, const Vector2& h) : center(c), halfExtents(h) {}
    Vector2 Min() const { return center - halfExtents; }
    Vector2 Max() const { return center + halfExtents; }
    bool Contains(const Vector2& p) const
    {
        return p.x >= Min().x && p.x <= Max().x && p.y >= Min().y && p.y <= Max().y;
    }
    // The four corners at height z as twelve floats, in the order
    // (min x, min y), (min x, max y), (max x, max y), (max x, min y).
    void ToArray(float z, float out[12]) const
    {
        const Vector2 lo = Min(), hi = Max();
        const double xs[4] = {lo.x, lo.x, hi.x, hi.x};
        const double ys[4] = {lo.y, hi.y, hi.y, lo.y};
        for (int i = 0; i < 4; ++i) {
            out[3 * i] = static_cast<float>(xs[i]);
            out[3 * i + 1] = static_cast<float>(ys[i]);
            out[3 * i + 2] = z;
        }
    }
};

// A box by centre and full side lengths; a negative length makes it empty.
struct Box3 {
    Vector3 center;
    Vector3 size{-1.0, -1.0, -1.0};
    Box3() = default;
    Box3(const Vector3& c, const Vector3& s) : center(c), size(s) {}
    bool IsEmpty() const { return size.x < 0.0 || size.y < 0.0 || size.z < 0.0; }
    Vector3 Min() const { return center - size * 0.5; }
    Vector3 Max() const { return center + size * 0.5; }
    // Corner i: bit 0 = x at maximum, bit 1 = y, bit 2 = z.
    Vector3 Corner(int i) const
    {
        const Vector3 lo = Min(), hi = Max();
        return {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    }
};

} // namespace Pivota
