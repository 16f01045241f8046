#pragma once

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <cmath>

namespace Wm4 {

// 3x3 matrix, row-major storage.
template <class Real>
class Matrix3 {
public:
    // The zero matrix, or the identity when bZero is false.
    explicit Matrix3(bool bZero = true)
    {
        for (int i = 0; i < 9; ++i)
            m_afEntry[i] = Real(0);
        if (!bZero)
            m_afEntry[0] = m_afEntry[4] = m_afEntry[8] = Real(1);
    }
    Real& operator()(int iRow, int iCol) { return m_afEntry[3 * iRow + iCol]; }
    Real operator()(int iRow, int iCol) const { return m_afEntry[3 * iRow + iCol]; }
    operator const Real*() const { return m_afEntry; }
    operator Real*() { return m_afEntry; }

    Matrix3& MakeIdentity()
    {
        *this = Matrix3(false);
        return *this;
    }
    // Rotation by fAngle (radians, right-handed) about the unit axis.
    Matrix3& FromAxisAngle(const Vector3<Real>& rkAxis, Real fAngle)
    {
        const Real c = std::cos(fAngle), s = std::sin(fAngle), t = Real(1) - c;
        const Real x = rkAxis[0], y = rkAxis[1], z = rkAxis[2];
        Real* m = m_afEntry;
        m[0] = t * x * x + c;     m[1] = t * x * y - s * z; m[2] = t * x * z + s * y;
        m[3] = t * x * y + s * z; m[4] = t * y * y + c;     m[5] = t * y * z - s * x;
        m[6] = t * x * z - s * y; m[7] = t * y * z + s * x; m[8] = t * z * z + c;
        return *this;
    }
    Vector3<Real> operator*(const Vector3<Real>& v) const
    {
        const Real* m = m_afEntry;
        return Vector3<Real>(m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
                             m[6] * v[0] + m[7] * v[1] + m[8] * v[2]);
    }

private:
    Real m_afEntry[9];
};

using Matrix3f = Matrix3<float>;
using Matrix3d = Matrix3<double>;

} // namespace Wm4
