#include "common/objects/Matrix4.h"

#include "common/objects/Tolerance.h"
#include "platform/nvl/common/LMMath.h"

#include <cmath>

namespace Morvik::Objects {
namespace {

// Element of the column-major matrix at row r, column c.
template <class T>
T at(const Matrix4<T>& m, int r, int c)
{
    return m[4 * c + r];
}

// Determinant of the 3×3 minor of m without row skipRow and column skipColumn.
template <class T>
T minor3(const Matrix4<T>& m, int skipRow, int skipColumn)
{
    int rows[3], columns[3];
    for (int i = 0, k = 0; i < 4; ++i)
        if (i != skipRow) rows[k++] = i;
    for (int i = 0, k = 0; i < 4; ++i)
        if (i != skipColumn) columns[k++] = i;
    auto e = [&](int r, int c) { return at(m, rows[r], columns[c]); };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) - e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

// The adjugate (transposed cofactors): M·adj(M) = det(M)·I.
template <class T>
Matrix4<T> adjugate(const Matrix4<T>& m)
{
    Matrix4<T> a;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const T sign = ((r + c) % 2 == 0) ? T(1) : T(-1);
            a[4 * c + r] = sign * minor3(m, c, r);
        }
    return a;
}

} // namespace

template <class T>
Matrix4<T>::Matrix4() : Matrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1) {}

template <class T>
Matrix4<T>::Matrix4(T a0, T a1, T a2, T a3, T a4, T a5, T a6, T a7, T a8, T a9, T a10, T a11, T a12, T a13,
                    T a14, T a15)
    : m0(a0), m1(a1), m2(a2), m3(a3), m4(a4), m5(a5), m6(a6), m7(a7), m8(a8), m9(a9), m10(a10), m11(a11),
      m12(a12), m13(a13), m14(a14), m15(a15) {}

template <class T>
Matrix4<T>::Matrix4(const Kpx::mat4<float>& m)
{
    for (int i = 0; i < 16; ++i) (*this)[i] = T(m[i]);
}

template <class T>
Matrix4<T>::operator Kpx::mat4<float>() const
{
    Kpx::mat4<float> out;
    for (int i = 0; i < 16; ++i) out[i] = float((*this)[i]);
    return out;
}

template <class T>
void Matrix4<T>::SetIdentity()
{
    *this = Matrix4();
}

template <class T>
bool Matrix4<T>::IsIdentity() const
{
    using Norvel::Esmira::Common::Math::equals;
    for (int i = 0; i < 16; ++i)
        if (!equals((*this)[i], (i % 5 == 0) ? T(1) : T(0), DefaultTolerance<T>)) return false;
    return true;
}

template <class T>
bool Matrix4<T>::IsEqual(const Matrix4& other, T tolerance) const
{
    for (int i = 0; i < 16; ++i)
        if (!Norvel::Esmira::Common::Math::equals(other[i], (*this)[i], tolerance)) return false;
    return true;
}

template <class T>
bool Matrix4<T>::operator==(const Matrix4& other) const
{
    return IsEqual(other, DefaultTolerance<T>);
}

template <class T>
bool Matrix4<T>::operator!=(const Matrix4& other) const
{
    return !(*this == other);
}

template <class T>
Matrix4<T> Matrix4<T>::operator*(const Matrix4& b) const
{
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            T sum = T(0);
            for (int k = 0; k < 4; ++k) sum += (*this)[4 * k + row] * b[4 * c + k];
            r[4 * c + row] = sum;
        }
    return r;
}

template <class T>
Matrix4<T> Matrix4<T>::operator*(T factor) const
{
    Matrix4 r;
    for (int i = 0; i < 16; ++i) r[i] = (*this)[i] * factor;
    return r;
}

template <class T>
Vector4<T> Matrix4<T>::operator*(Vector4<T> v) const
{
    return Transform(v);
}

template <class T>
Vector4<T> Matrix4<T>::operator^(const Vector4<T>& v) const
{
    Vector4<T> r;
    for (int i = 0; i < 4; ++i) {
        T sum = T(0);
        for (int k = 0; k < 4; ++k) sum += (*this)[4 * i + k] * v[k];
        r[i] = sum;
    }
    return r;
}

template <class T>
Vector4<T> Matrix4<T>::Transform(const Vector4<T>& v) const
{
    Vector4<T> r;
    for (int i = 0; i < 4; ++i) {
        T sum = T(0);
        for (int k = 0; k < 4; ++k) sum += (*this)[4 * k + i] * v[k];
        r[i] = sum;
    }
    return r;
}

template <class T>
Vector4<T> Matrix4<T>::TransformProject(const Vector4<T>& v) const
{
    Vector4<T> r = Transform(v);
    if (!(r.w == T(0))) { // a w that is not a number counts as not zero
        const T inverse = T(1) / r.w;
        r.x *= inverse;
        r.y *= inverse;
        r.z *= inverse;
    }
    return r;
}

template <class T>
Vector3<T> Matrix4<T>::TransformPoint(const Vector3<T>& p) const
{
    return {m0 * p.x + m4 * p.y + m8 * p.z + m12, m1 * p.x + m5 * p.y + m9 * p.z + m13,
            m2 * p.x + m6 * p.y + m10 * p.z + m14};
}

template <class T>
Vector3<T> Matrix4<T>::TransformVector(const Vector3<T>& v) const
{
    return {m0 * v.x + m4 * v.y + m8 * v.z, m1 * v.x + m5 * v.y + m9 * v.z, m2 * v.x + m6 * v.y + m10 * v.z};
}

template <class T>
Box<T> Matrix4<T>::transformBox(const Box<T>& box) const
{
    if (IsIdentity()) return box;
    Box<T> result;
    const Vector3<T> lo = box.getMin(), hi = box.getMax();
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3<T> p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        result.includePoint(TransformPoint(p));
    }
    return result;
}

template <class T>
bool Matrix4<T>::Invert()
{
    const Matrix4 original = *this;
    *this = adjugate(original);
    const T det = original.m0 * m0 + original.m4 * m1 + original.m8 * m2 + original.m12 * m3;
    if (det == T(0)) return false;
    const T inverse = T(1) / det;
    for (int i = 0; i < 16; ++i) (*this)[i] *= inverse;
    return true;
}

template <class T>
T Matrix4<T>::determinant()
{
    T det = T(0);
    for (int c = 0; c < 4; ++c) {
        const T sign = (c % 2 == 0) ? T(1) : T(-1);
        det += at(*this, 0, c) * sign * minor3(*this, 0, c);
    }
    return det;
}

template <class T>
Matrix4<T> Matrix4<T>::getTranspose() const
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r[4 * i + j] = (*this)[4 * j + i];
    return r;
}

template <class T>
Matrix3<T> Matrix4<T>::ToMatrix3() const
{
    return {m0, m1, m2, m4, m5, m6, m8, m9, m10};
}

template <class T>
Matrix4<double> Matrix4<T>::toDouble() const
{
    Matrix4<double> r;
    for (int i = 0; i < 16; ++i) r[i] = double((*this)[i]);
    return r;
}

template <class T>
Matrix4<float> Matrix4<T>::toFloat() const
{
    Matrix4<float> r;
    for (int i = 0; i < 16; ++i) r[i] = float((*this)[i]);
    return r;
}

template <class T>
void Matrix4<T>::FromEulerXYZ(T a, T b, T c)
{
    *this = Matrix3<T>::fromEulerXYZ(a, b, c).toMatrix4();
}

template <class T>
void Matrix4<T>::FromQuaternion(const Vector4<T>& q)
{
    const T x = q.x, y = q.y, z = q.z, w = q.w;
    const T h = w * w - T(0.5);
    *this = Matrix4(T(2) * (h + x * x), T(2) * (x * y + z * w), T(2) * (x * z - y * w), T(0),
                    T(2) * (x * y - z * w), T(2) * (h + y * y), T(2) * (y * z + x * w), T(0),
                    T(2) * (x * z + y * w), T(2) * (y * z - x * w), T(2) * (h + z * z), T(0),
                    T(0), T(0), T(0), T(1));
}

template <class T>
Matrix4<T> Matrix4<T>::Rotation(const Vector3<T>& axis, T angle)
{
    if (Norvel::Esmira::Common::Math::zero(angle, DefaultTolerance<T>) || axis.isZeroLength()) return Matrix4();
    const Vector3<T> u = axis.normalize();
    const T c = std::cos(angle), s = std::sin(angle), t = T(1) - c;
    const T x = u.x, y = u.y, z = u.z;
    return {c + x * x * t, x * y * t + z * s, x * z * t - y * s, T(0),
            x * y * t - z * s, c + y * y * t, y * z * t + x * s, T(0),
            x * z * t + y * s, y * z * t - x * s, c + z * z * t, T(0),
            T(0), T(0), T(0), T(1)};
}

template <class T>
Matrix4<T> Matrix4<T>::Rotation(const Kpx::Objects::XLine<T>& line, T angle)
{
    if (Norvel::Esmira::Common::Math::zero(angle, DefaultTolerance<T>)) return Matrix4();
    T t = T(0);
    line.ClosestPointTo(Kpx::vec3<T>(T(0), T(0), T(0)), t);
    const Vector3<T> p(line.PointAtDistance(t));
    const Matrix4 r = Rotation(Vector3<T>(line.Direction()), angle);
    const Matrix4 toOrigin = Translation(-p);
    Matrix4 back = toOrigin;
    back.Invert();
    return back * (r * toOrigin);
}

template <class T>
Matrix4<T> Matrix4<T>::Scale(const Vector3<T>& factors, const Vector3<T>& center)
{
    const Matrix4 s(factors.x, 0, 0, 0, 0, factors.y, 0, 0, 0, 0, factors.z, 0, 0, 0, 0, 1);
    const Matrix4 toOrigin = Translation(-center);
    Matrix4 back = toOrigin;
    back.Invert();
    return back * (s * toOrigin);
}

template <class T>
Matrix4<T> Matrix4<T>::Translation(const Vector3<T>& t)
{
    Matrix4 r;
    r.m12 = t.x;
    r.m13 = t.y;
    r.m14 = t.z;
    return r;
}

template <class T>
Matrix4<T> Matrix4<T>::enuToECEFRotation(double longitude, double latitude)
{
    const double lambda = longitude * 0.017453292519943295;
    const double phi = latitude * 0.017453292519943295;
    const double sl = std::sin(lambda), cl = std::cos(lambda);
    const double sp = std::sin(phi), cp = std::cos(phi);
    return {T(-sl), T(cl), T(0), T(0),
            T(-sp * cl), T(-sp * sl), T(cp), T(0),
            T(cp * cl), T(cp * sl), T(sp), T(0),
            T(0), T(0), T(0), T(1)};
}

template <class T>
void Matrix4<T>::overrideTranslation(const Vector3<T>& t)
{
    m12 = t.x;
    m13 = t.y;
    m14 = t.z;
}

template <class T>
void Matrix4<T>::removeTranslation()
{
    m12 = m13 = m14 = T(0);
}

template class Matrix4<float>;
template class Matrix4<double>;

} // namespace Morvik::Objects
