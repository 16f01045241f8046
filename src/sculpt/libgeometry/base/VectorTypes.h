#pragma once
// The vector value types of the sculpting library, under the Wild Magic 4
// names its code is written with (same layout and normalisation rule: a
// length of at most 1e-6 (float) / 1e-12 (double) gives the zero vector).
// The geometry kit layer (platform/wildmagic4) defines a smaller Wm4::Vector3
// of its own; until the two are one definition, a translation unit includes
// either this header or the kit's vector headers, never both.

#include <cmath>

namespace Wm4 {

template <typename Real>
struct VectorTolerance {
    static constexpr Real value = Real(1e-6);
};
template <>
struct VectorTolerance<double> {
    static constexpr double value = 1e-12;
};

template <typename Real>
class Vector2 {
public:
    Vector2() = default;
    Vector2(Real x, Real y) : m_afTuple{x, y} {}
    Real& operator[](int i) { return m_afTuple[i]; }
    Real operator[](int i) const { return m_afTuple[i]; }
    Real& X() { return m_afTuple[0]; }
    Real X() const { return m_afTuple[0]; }
    Real& Y() { return m_afTuple[1]; }
    Real Y() const { return m_afTuple[1]; }
    operator const Real*() const { return m_afTuple; }
    operator Real*() { return m_afTuple; }
    Vector2 operator+(const Vector2& o) const { return {X() + o.X(), Y() + o.Y()}; }
    Vector2 operator-(const Vector2& o) const { return {X() - o.X(), Y() - o.Y()}; }
    Vector2 operator*(Real s) const { return {X() * s, Y() * s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    bool operator==(const Vector2& o) const { return X() == o.X() && Y() == o.Y(); }
    bool operator!=(const Vector2& o) const { return !(*this == o); }
    Real Dot(const Vector2& o) const { return X() * o.X() + Y() * o.Y(); }
    Real Length() const { return std::sqrt(Dot(*this)); }

private:
    Real m_afTuple[2];
};

template <typename Real>
class Vector3 {
public:
    Vector3() = default;
    Vector3(Real x, Real y, Real z) : m_afTuple{x, y, z} {}
    explicit Vector3(const Real* p) : m_afTuple{p[0], p[1], p[2]} {}
    Real& operator[](int i) { return m_afTuple[i]; }
    Real operator[](int i) const { return m_afTuple[i]; }
    Real& X() { return m_afTuple[0]; }
    Real X() const { return m_afTuple[0]; }
    Real& Y() { return m_afTuple[1]; }
    Real Y() const { return m_afTuple[1]; }
    Real& Z() { return m_afTuple[2]; }
    Real Z() const { return m_afTuple[2]; }
    operator const Real*() const { return m_afTuple; }
    operator Real*() { return m_afTuple; }
    Vector3 operator+(const Vector3& o) const { return {X() + o.X(), Y() + o.Y(), Z() + o.Z()}; }
    Vector3 operator-(const Vector3& o) const { return {X() - o.X(), Y() - o.Y(), Z() - o.Z()}; }
    Vector3 operator-() const { return {-X(), -Y(), -Z()}; }
    Vector3 operator*(Real s) const { return {X() * s, Y() * s, Z() * s}; }
    Vector3 operator/(Real s) const { return {X() / s, Y() / s, Z() / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(Real s) { return *this = *this * s; }
    bool operator==(const Vector3& o) const { return X() == o.X() && Y() == o.Y() && Z() == o.Z(); }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
    Real Dot(const Vector3& o) const { return X() * o.X() + Y() * o.Y() + Z() * o.Z(); }
    Real SquaredLength() const { return Dot(*this); }
    Real Length() const { return std::sqrt(SquaredLength()); }
    Vector3 Cross(const Vector3& o) const
    {
        return {Y() * o.Z() - Z() * o.Y(), Z() * o.X() - X() * o.Z(), X() * o.Y() - Y() * o.X()};
    }
    Real Normalize()
    {
        const Real length = Length();
        if (length > VectorTolerance<Real>::value) {
            *this = *this / length;
            return length;
        }
        *this = Vector3(0, 0, 0);
        return Real(0);
    }

    static const Vector3 ZERO;

private:
    Real m_afTuple[3];
};

template <typename Real>
inline const Vector3<Real> Vector3<Real>::ZERO{0, 0, 0};

template <typename Real>
inline Vector3<Real> operator*(Real s, const Vector3<Real>& v)
{
    return v * s;
}

using Vector2f = Vector2<float>;
using Vector2d = Vector2<double>;
using Vector3f = Vector3<float>;
using Vector3d = Vector3<double>;

} // namespace Wm4

namespace gsk {

// Per-vertex colour: red, green, blue, alpha.
struct Color4f {
    float r = 0, g = 0, b = 0, a = 0;
    Color4f() = default;
    Color4f(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    float& operator[](int i) { return (&r)[i]; }
    float operator[](int i) const { return (&r)[i]; }
    bool operator==(const Color4f& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4f& o) const { return !(*this == o); }
};

// Float axis-aligned box: minimum corner, then maximum corner.
struct Box3f {
    float Min[3];
    float Max[3];
};

// Float axis-aligned 2D box (UV bounds).
struct Box2f {
    float Min[2];
    float Max[2];
};

using Vector2f = Wm4::Vector2f;
using Vector3f = Wm4::Vector3f;
using Vector3d = Wm4::Vector3d;
} // namespace gsk
