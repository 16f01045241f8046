#include "common/objects/Matrix3.h"

#include "common/objects/Matrix4.h"
#include "common/objects/Tolerance.h"
#include "platform/nvl/common/LMMath.h"

#include <cmath>

namespace Morvik::Objects {

template <class T>
Matrix3<T>::Matrix3() : Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1) {}

template <class T>
Matrix3<T>::Matrix3(T a0, T a1, T a2, T a3, T a4, T a5, T a6, T a7, T a8)
    : e0(a0), e1(a1), e2(a2), e3(a3), e4(a4), e5(a5), e6(a6), e7(a7), e8(a8) {}

template <class T>
void Matrix3<T>::setAsIdentity()
{
    *this = Matrix3();
}

template <class T>
bool Matrix3<T>::isIdentity() const
{
    using Norvel::Esmira::Common::Math::equals;
    for (int i = 0; i < 9; ++i)
        if (!equals((*this)[i], (i % 4 == 0) ? T(1) : T(0), DefaultTolerance<T>)) return false;
    return true;
}

template <class T>
Matrix3<T> Matrix3<T>::operator*(const Matrix3& b) const
{
    Matrix3 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) {
            T sum = T(0);
            for (int k = 0; k < 3; ++k) sum += (*this)[3 * k + row] * b[3 * c + k];
            r[3 * c + row] = sum;
        }
    return r;
}

template <class T>
Matrix3<T> Matrix3<T>::operator*(T f) const
{
    return {e0 * f, e1 * f, e2 * f, e3 * f, e4 * f, e5 * f, e6 * f, e7 * f, e8 * f};
}

template <class T>
Vector3<T> Matrix3<T>::operator*(const Vector3<T>& v) const
{
    return {e0 * v.x + e3 * v.y + e6 * v.z, e1 * v.x + e4 * v.y + e7 * v.z, e2 * v.x + e5 * v.y + e8 * v.z};
}

template <class T>
Vector3<T> Matrix3<T>::operator^(const Vector3<T>& v) const
{
    return {e0 * v.x + e1 * v.y + e2 * v.z, e3 * v.x + e4 * v.y + e5 * v.z, e6 * v.x + e7 * v.y + e8 * v.z};
}

template <class T>
Matrix3<T> Matrix3<T>::operator+(const Matrix3& o) const
{
    return {e0 + o.e0, e1 + o.e1, e2 + o.e2, e3 + o.e3, e4 + o.e4, e5 + o.e5, e6 + o.e6, e7 + o.e7, e8 + o.e8};
}

template <class T>
T Matrix3<T>::getDeterminant() const
{
    return e0 * (e4 * e8 - e7 * e5) - e3 * (e1 * e8 - e7 * e2) + e6 * (e1 * e5 - e4 * e2);
}

template <class T>
Matrix3<T> Matrix3<T>::getTranspose() const
{
    return {e0, e3, e6, e1, e4, e7, e2, e5, e8};
}

template <class T>
Matrix3<T> Matrix3<T>::fromEulerXYZ(T a, T b, T c)
{
    const T sa = std::sin(a), ca = std::cos(a);
    const T sb = std::sin(b), cb = std::cos(b);
    const T sc = std::sin(c), cc = std::cos(c);
    return {cc * cb,
            -sc * cb,
            sb,
            -(sa * sb * cc + ca * sc),
            sa * sb * sc - ca * cc,
            sa * cb,
            ca * sb * cc - sa * sc,
            -(ca * sb * sc + sa * cc),
            -ca * cb};
}

template <class T>
Matrix4<T> Matrix3<T>::toMatrix4() const
{
    return {e0, e1, e2, T(0), e3, e4, e5, T(0), e6, e7, e8, T(0), T(0), T(0), T(0), T(1)};
}

template <class T>
Vector4<T> Matrix3<T>::toQuaternion() const
{
    // A value that is not a number fails the "at least zero" tests.
    Vector4<T> q;
    if (e0 >= T(0)) {
        if (e4 + e8 >= T(0))
            q = {e5 - e7, e6 - e2, e1 - e3, T(1) + e0 + e4 + e8};
        else
            q = {T(1) + e0 - e4 - e8, e1 + e3, e2 + e6, e5 - e7};
    } else {
        if (e4 - e8 >= T(0))
            q = {e1 + e3, T(1) - e0 + e4 - e8, e5 + e7, e6 - e2};
        else
            q = {e2 + e6, e5 + e7, T(1) - e0 - e4 + e8, e1 - e3};
    }
    return q.normalize();
}

template class Matrix3<float>;
template class Matrix3<double>;

} // namespace Morvik::Objects
