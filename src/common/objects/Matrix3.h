#pragma once

#include "common/objects/Vector3.h"
#include "common/objects/Vector4.h"

namespace Morvik::Objects {

template <class T>
class Matrix4;

// A 3×3 matrix (instances float and double), stored column by column:
// element 3c + r is row r, column c of the matrix that multiplies column
// vectors. The default value is the identity.
template <class T>
class Matrix3 {
public:
    T e0, e1, e2, e3, e4, e5, e6, e7, e8;

    Matrix3();
    Matrix3(T a0, T a1, T a2, T a3, T a4, T a5, T a6, T a7, T a8);
    Matrix3(const Matrix3&) = default;
    Matrix3& operator=(const Matrix3&) = default;

    void setAsIdentity();
    bool isIdentity() const;

    Matrix3 operator*(const Matrix3& other) const;
    Matrix3 operator*(T factor) const;
    Vector3<T> operator*(const Vector3<T>& v) const;
    // Mᵀ·v.
    Vector3<T> operator^(const Vector3<T>& v) const;
    Matrix3 operator+(const Matrix3& other) const;

    T getDeterminant() const;
    Matrix3 getTranspose() const;

    // Rx(a)·Ry(b)·Rz(c) transposed, with the y and z axes reversed first:
    // all-zero angles give diag(1, −1, −1), not the identity.
    static Matrix3 fromEulerXYZ(T a, T b, T c);
    Matrix4<T> toMatrix4() const;
    // The unit quaternion (x, y, z, w) of a rotation matrix.
    Vector4<T> toQuaternion() const;

    T& operator[](int i) { return (&e0)[i]; }
    const T& operator[](int i) const { return (&e0)[i]; }
};

extern template class Matrix3<float>;
extern template class Matrix3<double>;

} // namespace Morvik::Objects
