#pragma once

#include "common/objects/Box.h"
#include "common/objects/DecomposedTransformationResult.h"
#include "common/objects/Matrix3.h"
#include "common/objects/Vector3.h"
#include "common/objects/Vector4.h"
#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/XLine.h"

namespace Morvik::Objects {

// The transformation matrix of the engine (instances float and double).
// Sixteen elements m0 to m15 stored column by column for column vectors
// (p' = M·p): element 4c + r is row r, column c; the translation is in m12 to
// m14. Read as rows, the same numbers serve row vectors (p' = p·M). A * B
// applies B first. The default value is the identity. Equality is tolerant
// (1e-5 per element).
template <class T>
class Matrix4 {
public:
    T m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15;

    Matrix4();
    Matrix4(T a0, T a1, T a2, T a3, T a4, T a5, T a6, T a7, T a8, T a9, T a10, T a11, T a12, T a13, T a14,
            T a15);
    Matrix4(const Matrix4&) = default;
    Matrix4& operator=(const Matrix4&) = default;
    Matrix4(const Kpx::mat4<float>& m);
    operator Kpx::mat4<float>() const;

    void SetIdentity();
    bool IsIdentity() const;
    bool IsEqual(const Matrix4& other, T tolerance) const;
    bool operator==(const Matrix4& other) const;
    bool operator!=(const Matrix4& other) const;

    Matrix4 operator*(const Matrix4& other) const;
    Matrix4 operator*(T factor) const;
    Vector4<T> operator*(Vector4<T> v) const;
    // Mᵀ·v.
    Vector4<T> operator^(const Vector4<T>& v) const;

    Vector4<T> Transform(const Vector4<T>& v) const;
    // M·v with x, y, z divided by w unless w is exactly zero; w is returned as
    // computed.
    Vector4<T> TransformProject(const Vector4<T>& v) const;
    Vector3<T> TransformPoint(const Vector3<T>& p) const;
    Vector3<T> TransformVector(const Vector3<T>& v) const;
    // The box around the eight transformed corners (no perspective division).
    Box<T> transformBox(const Box<T>& box) const;

    // Inverts in place. A determinant of exactly zero returns false and leaves
    // the adjugate in the matrix.
    bool Invert();
    T determinant();
    Matrix4 getTranspose() const;
    Matrix3<T> ToMatrix3() const;
    Matrix4<double> toDouble() const;
    Matrix4<float> toFloat() const;

    // Overwrite the whole matrix (the translation is cleared).
    void FromEulerXYZ(T a, T b, T c);
    void FromQuaternion(const Vector4<T>& q);

    static Matrix4 Rotation(const Vector3<T>& axis, T angle);
    static Matrix4 Rotation(const Kpx::Objects::XLine<T>& line, T angle);
    static Matrix4 Scale(const Vector3<T>& factors, const Vector3<T>& center);
    static Matrix4 Translation(const Vector3<T>& t);
    // Rotation from east-north-up to earth-centred, earth-fixed coordinates at
    // the given longitude and latitude (degrees).
    static Matrix4 enuToECEFRotation(double longitude, double latitude);

    void overrideTranslation(const Vector3<T>& t);
    void removeTranslation();

    // Splits the matrix into scale, shear, rotation, translation and
    // perspective. False (and the result untouched) when m15 is exactly zero
    // or the linear part is singular. The double instance takes the matrix
    // apart in single precision first, as the graphics system does.
    bool decomposeTransformation(DecomposedTransformationResult<T>& result);
    // P · T · Q · H · S of the parts, formed in single precision.
    static Matrix4 recomposeTransformation(const DecomposedTransformationResult<T>& parts);
    Vector4<T> extractRotation();    // (0, 0, 0, 1) when the matrix cannot be taken apart
    Vector3<T> extractScale();       // (0, 0, 0) when the matrix cannot be taken apart
    Vector3<T> extractTranslation(); // (0, 0, 0) when the matrix cannot be taken apart
    // These leave a matrix that cannot be taken apart unchanged.
    void overrideRotation(const Vector4<T>& q);
    void overrideScale(const Vector3<T>& s);
    void removeRotation();
    void removeScale();

    // The rigid motion that carries p1 to p2, direction a1 onto a2 and the
    // plane of a1 and b1 onto the plane of a2 and b2 (same side). Parallel or
    // zero directions give values that are not numbers.
    static Matrix4 computeAlignment(const Vector3<T>& p1, const Vector3<T>& a1, const Vector3<T>& b1,
                                    const Vector3<T>& p2, const Vector3<T>& a2, const Vector3<T>& b2);

    T& operator[](int i) { return (&m0)[i]; }
    const T& operator[](int i) const { return (&m0)[i]; }
};

extern template class Matrix4<float>;
extern template class Matrix4<double>;

} // namespace Morvik::Objects
