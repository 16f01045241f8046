#pragma once

#include <cmath>

namespace Wm4 {

template <class Real>
class Vector3 {
public:
    Vector3() : m_tuple{Real(0), Real(0), Real(0)} {}
    Vector3(Real x, Real y, Real z) : m_tuple{x, y, z} {}

    Real& operator[](int i) { return m_tuple[i]; }
    Real operator[](int i) const { return m_tuple[i]; }
    Real X() const { return m_tuple[0]; }
    Real Y() const { return m_tuple[1]; }
    Real Z() const { return m_tuple[2]; }

    Vector3 operator+(const Vector3& o) const { return {X() + o.X(), Y() + o.Y(), Z() + o.Z()}; }
    Vector3 operator-(const Vector3& o) const { return {X() - o.X(), Y() - o.Y(), Z() - o.Z()}; }
    Vector3 operator*(Real s) const { return {X() * s, Y() * s, Z() * s}; }
    Vector3 operator-() const { return {-X(), -Y(), -Z()}; }
    bool operator==(const Vector3& o) const { return X() == o.X() && Y() == o.Y() && Z() == o.Z(); }

    Real Dot(const Vector3& o) const { return X() * o.X() + Y() * o.Y() + Z() * o.Z(); }
    Vector3 Cross(const Vector3& o) const
    {
        return {Y() * o.Z() - Z() * o.Y(), Z() * o.X() - X() * o.Z(), X() * o.Y() - Y() * o.X()};
    }
    Real SquaredLength() const { return Dot(*this); }
    Real Length() const { return std::sqrt(SquaredLength()); }

private:
    Real m_tuple[3];
};

} // namespace Wm4
