// Decomposition of an affine-with-perspective 4×4 matrix into scale, shear,
// rotation, translation and perspective, after Spencer W. Thomas, "Decomposing
// a matrix into simple transformations", Graphics Gems II (1991).
#include "common/objects/Matrix4.h"

#include <cmath>

namespace Morvik::Objects {
namespace {

template <class T>
void normaliseRow(Vector3<T>& row)
{
    row.setLength(T(1));
}

// Quaternion of the orthonormal rows r (r[i][j] component j of row i).
template <class T>
Vector4<T> quaternionFromRows(const Vector3<T> r[3])
{
    const T u = r[0][0] + r[1][1] + r[2][2] + T(1);
    if (u > T(1e-4)) {
        const T s = T(0.5) / std::sqrt(u);
        return {(r[2][1] - r[1][2]) * s, (r[0][2] - r[2][0]) * s, (r[1][0] - r[0][1]) * s, T(0.25) / s};
    }
    if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const T d = T(2) * std::sqrt(T(1) + r[0][0] - r[1][1] - r[2][2]);
        return {d / T(4), (r[0][1] + r[1][0]) / d, (r[0][2] + r[2][0]) / d, (r[2][1] - r[1][2]) / d};
    }
    if (r[1][1] > r[2][2]) {
        const T d = T(2) * std::sqrt(T(1) + r[1][1] - r[0][0] - r[2][2]);
        return {(r[0][1] + r[1][0]) / d, d / T(4), (r[1][2] + r[2][1]) / d, (r[0][2] - r[2][0]) / d};
    }
    const T d = T(2) * std::sqrt(T(1) + r[2][2] - r[0][0] - r[1][1]);
    return {(r[0][2] + r[2][0]) / d, (r[1][2] + r[2][1]) / d, d / T(4), (r[1][0] - r[0][1]) / d};
}

Matrix4<float> identityWith(int index, float value)
{
    Matrix4<float> m;
    m[index] = value;
    return m;
}

} // namespace

template <class T>
bool Matrix4<T>::decomposeTransformation(DecomposedTransformationResult<T>& result)
{
    // Steps on the whole matrix run in single precision in both instances.
    Matrix4<float> w = toFloat();
    if (w.m15 == 0.0f) return false;
    const float homogeneous = w.m15;
    for (int i = 0; i < 16; ++i) w[i] /= homogeneous;

    Matrix4<float> linear = w;
    linear.m3 = linear.m7 = linear.m11 = 0.0f;
    linear.m15 = 1.0f;
    if (linear.determinant() == 0.0f) return false;

    DecomposedTransformationResult<T> parts;
    if (!(w.m3 == 0.0f) || !(w.m7 == 0.0f) || !(w.m11 == 0.0f)) {
        const Vector4<float> b(w.m3, w.m7, w.m11, 1.0f);
        Matrix4<float> inverse = linear;
        inverse.Invert();
        for (int i = 0; i < 4; ++i) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += inverse[4 * i + k] * b[k];
            parts.perspective[i] = T(sum);
        }
    } else {
        parts.perspective = Vector4<T>(0, 0, 0, 1);
    }
    parts.translation = Vector3<T>(T(w.m12), T(w.m13), T(w.m14));

    Vector3<T> r[3];
    for (int i = 0; i < 3; ++i) r[i] = Vector3<T>(T(w[4 * i]), T(w[4 * i + 1]), T(w[4 * i + 2]));

    Vector3<T>& scale = parts.scale;
    Vector3<T>& shear = parts.shear;
    scale.x = r[0].length();
    normaliseRow(r[0]);

    shear.x = Vector3<T>::dot(r[0], r[1]);
    r[1] = Vector3<T>::makeLinearCombination(T(1), r[1], -shear.x, r[0]);
    scale.y = r[1].length();
    normaliseRow(r[1]);
    shear.x /= scale.y;

    shear.y = Vector3<T>::dot(r[0], r[2]);
    r[2] = Vector3<T>::makeLinearCombination(T(1), r[2], -shear.y, r[0]);
    shear.z = Vector3<T>::dot(r[1], r[2]);
    r[2] = Vector3<T>::makeLinearCombination(T(1), r[2], -shear.z, r[1]);
    scale.z = r[2].length();
    normaliseRow(r[2]);
    shear.y /= scale.z;
    shear.z /= scale.z;

    // A left-handed frame is a mirror: flip it and carry the sign in the scale.
    if (Vector3<T>::dot(r[0], Vector3<T>::cross(r[1], r[2])) < T(0)) {
        for (auto& row : r) row = -row;
        scale = -scale;
    }
    parts.rotation = quaternionFromRows(r);
    result = parts;
    return true;
}

template <class T>
Matrix4<T> Matrix4<T>::recomposeTransformation(const DecomposedTransformationResult<T>& parts)
{
    const Vector4<float> p = parts.perspective.toFloat();
    const Vector3<float> t = parts.translation.toFloat();
    const Vector4<float> q = parts.rotation.toFloat();
    const Vector3<float> shear = parts.shear.toFloat();
    const Vector3<float> scale = parts.scale.toFloat();

    Matrix4<float> m; // P · T
    m.m3 = p.x;
    m.m7 = p.y;
    m.m11 = p.z;
    m.m12 = t.x;
    m.m13 = t.y;
    m.m14 = t.z;
    m.m15 = p.w + p.x * t.x + p.y * t.y + p.z * t.z;

    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const Matrix4<float> rotation(1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y), 0,
                                  2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x), 0,
                                  2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y), 0,
                                  0, 0, 0, 1);
    m = m * rotation;
    if (shear.z != 0.0f) m = m * identityWith(9, shear.z);
    if (shear.y != 0.0f) m = m * identityWith(8, shear.y);
    if (shear.x != 0.0f) m = m * identityWith(4, shear.x);
    m = m * Matrix4<float>(scale.x, 0, 0, 0, 0, scale.y, 0, 0, 0, 0, scale.z, 0, 0, 0, 0, 1);

    Matrix4<T> result;
    for (int i = 0; i < 16; ++i) result[i] = T(m[i]);
    return result;
}

template <class T>
Vector4<T> Matrix4<T>::extractRotation()
{
    DecomposedTransformationResult<T> parts;
    return decomposeTransformation(parts) ? parts.rotation : Vector4<T>(0, 0, 0, 1);
}

template <class T>
Vector3<T> Matrix4<T>::extractScale()
{
    DecomposedTransformationResult<T> parts;
    return decomposeTransformation(parts) ? parts.scale : Vector3<T>(0, 0, 0);
}

template <class T>
Vector3<T> Matrix4<T>::extractTranslation()
{
    DecomposedTransformationResult<T> parts;
    return decomposeTransformation(parts) ? parts.translation : Vector3<T>(0, 0, 0);
}

template <class T>
void Matrix4<T>::overrideRotation(const Vector4<T>& q)
{
    DecomposedTransformationResult<T> parts;
    if (!decomposeTransformation(parts)) return;
    parts.rotation = q;
    *this = recomposeTransformation(parts);
}

template <class T>
void Matrix4<T>::overrideScale(const Vector3<T>& s)
{
    DecomposedTransformationResult<T> parts;
    if (!decomposeTransformation(parts)) return;
    parts.scale = s;
    *this = recomposeTransformation(parts);
}

template <class T>
void Matrix4<T>::removeRotation()
{
    // The zero quaternion gives the identity rotation block.
    overrideRotation(Vector4<T>(0, 0, 0, 0));
}

template <class T>
void Matrix4<T>::removeScale()
{
    overrideScale(Vector3<T>(1, 1, 1));
}

template <class T>
Matrix4<T> Matrix4<T>::computeAlignment(const Vector3<T>& p1, const Vector3<T>& a1In, const Vector3<T>& b1In,
                                        const Vector3<T>& p2, const Vector3<T>& a2In, const Vector3<T>& b2In)
{
    const Vector3<T> a1 = a1In.normalize(), b1 = b1In.normalize();
    const Vector3<T> a2 = a2In.normalize(), b2 = b2In.normalize();
    const Vector3<T> c1 = Vector3<T>::cross(a1, b1).normalize();
    const Vector3<T> c2 = Vector3<T>::cross(a2, b2).normalize();
    const Vector3<T> d1 = Vector3<T>::cross(a1, c1);
    const Vector3<T> d2 = Vector3<T>::cross(a2, c2);
    const Matrix3<T> f1(a1.x, a1.y, a1.z, c1.x, c1.y, c1.z, d1.x, d1.y, d1.z);
    const Matrix3<T> f2(a2.x, a2.y, a2.z, c2.x, c2.y, c2.z, d2.x, d2.y, d2.z);
    const Matrix3<T> r = f2 * f1.getTranspose();
    return Translation(p2) * (r.toMatrix4() * Translation(-p1));
}

#define LUMORA_INSTANTIATE_DECOMPOSITION(T)                                                                    \
    template bool Matrix4<T>::decomposeTransformation(DecomposedTransformationResult<T>&);                     \
    template Matrix4<T> Matrix4<T>::recomposeTransformation(const DecomposedTransformationResult<T>&);         \
    template Vector4<T> Matrix4<T>::extractRotation();                                                         \
    template Vector3<T> Matrix4<T>::extractScale();                                                            \
    template Vector3<T> Matrix4<T>::extractTranslation();                                                      \
    template void Matrix4<T>::overrideRotation(const Vector4<T>&);                                             \
    template void Matrix4<T>::overrideScale(const Vector3<T>&);                                                \
    template void Matrix4<T>::removeRotation();                                                                \
    template void Matrix4<T>::removeScale();                                                                   \
    template Matrix4<T> Matrix4<T>::computeAlignment(const Vector3<T>&, const Vector3<T>&, const Vector3<T>&,  \
                                                     const Vector3<T>&, const Vector3<T>&, const Vector3<T>&);

LUMORA_INSTANTIATE_DECOMPOSITION(float)
LUMORA_INSTANTIATE_DECOMPOSITION(double)

} // namespace Morvik::Objects
