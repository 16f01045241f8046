#pragma once

#include "platform/wildmagic4/Wm4/Wm4VectorTolerance.h"

#include <cmath>

namespace Wm4 {

template <class Real>
class Vector2 {
public:
    Vector2() : m_tuple{Real(0), Real(0)} {}
    Vector2(Real x, Real y) : m_tuple{x, y} {}
    explicit Vector2(const Real* p) : m_tuple{p[0], p[1]} {}

    Real& operator[](int i) { return m_tuple[i]; }
    Real operator[](int i) const { return m_tuple[i]; }
    Real& X() { return m_tuple[0]; }
    Real X() const { return m_tuple[0]; }
    Real& Y() { return m_tuple[1]; }
    Real Y() const { return m_tuple[1]; }
    operator const Real*() const { return m_tuple; }
    operator Real*() { return m_tuple; }

    Vector2 operator+(const Vector2& o) const { return {X() + o.X(), Y() + o.Y()}; }
    Vector2 operator-(const Vector2& o) const { return {X() - o.X(), Y() - o.Y()}; }
    Vector2 operator-() const { return {-X(), -Y()}; }
    Vector2 operator*(Real s) const { return {X() * s, Y() * s}; }
    Vector2 operator/(Real s) const { return {X() / s, Y() / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(Real s) { return *this = *this * s; }
    bool operator==(const Vector2& o) const { return X() == o.X() && Y() == o.Y(); }
    bool operator!=(const Vector2& o) const { return !(*this == o); }

    Real Dot(const Vector2& o) const { return X() * o.X() + Y() * o.Y(); }
    // The z component of the 3D cross product.
    Real DotPerp(const Vector2& o) const { return X() * o.Y() - Y() * o.X(); }
    Real SquaredLength() const { return Dot(*this); }
    Real Length() const { return std::sqrt(SquaredLength()); }
    // Scales to unit length and returns the old length; a vector no longer
    // than the tolerance becomes zero and 0 is returned.
    Real Normalize()
    {
        const Real length = Length();
        if (length > VectorTolerance<Real>::value) {
            *this = *this / length;
            return length;
        }
        *this = Vector2();
        return Real(0);
    }

    static const Vector2 ZERO;

private:
    Real m_tuple[2];
};

template <class Real>
inline const Vector2<Real> Vector2<Real>::ZERO{Real(0), Real(0)};

template <class Real>
inline Vector2<Real> operator*(Real s, const Vector2<Real>& v)
{
    return v * s;
}

using Vector2f = Vector2<float>;
using Vector2d = Vector2<double>;

} // namespace Wm4
