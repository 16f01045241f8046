#pragma once

#include <cmath>

namespace Wm4 {

template <class Real>
class Vector2 {
public:
    Vector2() : m_tuple{Real(0), Real(0)} {}
    Vector2(Real x, Real y) : m_tuple{x, y} {}

    Real& operator[](int i) { return m_tuple[i]; }
    Real operator[](int i) const { return m_tuple[i]; }
    Real X() const { return m_tuple[0]; }
    Real Y() const { return m_tuple[1]; }

    Vector2 operator+(const Vector2& o) const { return {X() + o.X(), Y() + o.Y()}; }
    Vector2 operator-(const Vector2& o) const { return {X() - o.X(), Y() - o.Y()}; }
    Vector2 operator*(Real s) const { return {X() * s, Y() * s}; }
    Real Dot(const Vector2& o) const { return X() * o.X() + Y() * o.Y(); }
    // The z component of the 3D cross product.
    Real DotPerp(const Vector2& o) const { return X() * o.Y() - Y() * o.X(); }
    Real SquaredLength() const { return Dot(*this); }
    Real Length() const { return std::sqrt(SquaredLength()); }

private:
    Real m_tuple[2];
};

} // namespace Wm4
