#pragma once

#include "platform/wildmagic4/Wm4/Wm4VectorTolerance.h"

#include <cmath>

namespace Wm4 {

template <class Real>
class Vector3 {
public:
    Vector3() : m_tuple{Real(0), Real(0), Real(0)} {}
    Vector3(Real x, Real y, Real z) : m_tuple{x, y, z} {}
    explicit Vector3(const Real* p) : m_tuple{p[0], p[1], p[2]} {}

    Real& operator[](int i) { return m_tuple[i]; }
    Real operator[](int i) const { return m_tuple[i]; }
    Real& X() { return m_tuple[0]; }
    Real X() const { return m_tuple[0]; }
    Real& Y() { return m_tuple[1]; }
    Real Y() const { return m_tuple[1]; }
    Real& Z() { return m_tuple[2]; }
    Real Z() const { return m_tuple[2]; }
    operator const Real*() const { return m_tuple; }
    operator Real*() { return m_tuple; }

    Vector3 operator+(const Vector3& o) const { return {X() + o.X(), Y() + o.Y(), Z() + o.Z()}; }
    Vector3 operator-(const Vector3& o) const { return {X() - o.X(), Y() - o.Y(), Z() - o.Z()}; }
    Vector3 operator*(Real s) const { return {X() * s, Y() * s, Z() * s}; }
    Vector3 operator/(Real s) const { return {X() / s, Y() / s, Z() / s}; }
    Vector3 operator-() const { return {-X(), -Y(), -Z()}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(Real s) { return *this = *this * s; }
    bool operator==(const Vector3& o) const { return X() == o.X() && Y() == o.Y() && Z() == o.Z(); }
    bool operator!=(const Vector3& o) const { return !(*this == o); }

    Real Dot(const Vector3& o) const { return X() * o.X() + Y() * o.Y() + Z() * o.Z(); }
    Vector3 Cross(const Vector3& o) const
    {
        return {Y() * o.Z() - Z() * o.Y(), Z() * o.X() - X() * o.Z(), X() * o.Y() - Y() * o.X()};
    }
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
        *this = Vector3();
        return Real(0);
    }

    static const Vector3 ZERO;

private:
    Real m_tuple[3];
};

template <class Real>
inline const Vector3<Real> Vector3<Real>::ZERO{Real(0), Real(0), Real(0)};

template <class Real>
inline Vector3<Real> operator*(Real s, const Vector3<Real>& v)
{
    return v * s;
}

using Vector3f = Vector3<float>;
using Vector3d = Vector3<double>;

} // namespace Wm4
