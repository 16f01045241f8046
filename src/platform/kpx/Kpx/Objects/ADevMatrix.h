#pragma once

#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/IClone.h"

#include <cmath>
#include <utility>

namespace Kpx::Objects {

// The graphics system's single-precision matrix, elements in mat4 order
// (element 4i + j is row i, column j; points are row vectors, p' = p·M, so
// the translation sits in the fourth row). Row and column numbers of the
// element accessors count from 1.
//
// Conventions of this system's camera matrices:
// - View space is right-handed: the camera looks down −z, +y is up, +x right.
// - ComputeViewMatrix(eye, direction, up) takes a viewing DIRECTION (its
//   length is ignored); LookAtMatrix(eye, target, up) takes a target POINT
//   and equals ComputeViewMatrix(eye, target − eye, up).
// - ComputeFOVProjection(fovy, aspect, near, far, glDepth): fovy is the full
//   vertical angle in radians and aspect is WIDTH / HEIGHT of the view.
// - The last flag of both projections chooses the depth range of normalised
//   device coordinates only: true maps near..far to −1..1, false to 0..1.
//   Either range draws the same picture; the flag never flips handedness.
class ADevMatrix : public IClone {
public:
    ADevMatrix() { SetIdentity(); }
    explicit ADevMatrix(const mat4<float>& m) : mMatrix(m) {}

    ADevMatrix* Clone() const override { return new ADevMatrix(*this); }

    void SetIdentity()
    {
        mMatrix = mat4<float>{};
        mMatrix[0] = mMatrix[5] = mMatrix[10] = mMatrix[15] = 1.0f;
    }
    bool IsIdentity() const
    {
        for (int i = 0; i < 16; ++i)
            if (mMatrix[i] != ((i % 5 == 0) ? 1.0f : 0.0f)) return false;
        return true;
    }
    bool IsZero() const
    {
        for (int i = 0; i < 16; ++i)
            if (mMatrix[i] != 0.0f) return false;
        return true;
    }

    const mat4<float>& Matrix() const { return mMatrix; }
    mat4<float>& Matrix() { return mMatrix; }
    float& operator[](int i) { return mMatrix[i]; }
    float operator[](int i) const { return mMatrix[i]; }
    float Element(int row, int column) const { return mMatrix[4 * (row - 1) + (column - 1)]; }
    void SetElement(int row, int column, float value) { mMatrix[4 * (row - 1) + (column - 1)] = value; }

#define KPX_DEV_MATRIX_ELEMENT(r, c)                                          \
    float M##r##c() const { return mMatrix[4 * (r - 1) + (c - 1)]; }          \
    void M##r##c(float v) { mMatrix[4 * (r - 1) + (c - 1)] = v; }
    KPX_DEV_MATRIX_ELEMENT(1, 1) KPX_DEV_MATRIX_ELEMENT(1, 2) KPX_DEV_MATRIX_ELEMENT(1, 3) KPX_DEV_MATRIX_ELEMENT(1, 4)
    KPX_DEV_MATRIX_ELEMENT(2, 1) KPX_DEV_MATRIX_ELEMENT(2, 2) KPX_DEV_MATRIX_ELEMENT(2, 3) KPX_DEV_MATRIX_ELEMENT(2, 4)
    KPX_DEV_MATRIX_ELEMENT(3, 1) KPX_DEV_MATRIX_ELEMENT(3, 2) KPX_DEV_MATRIX_ELEMENT(3, 3) KPX_DEV_MATRIX_ELEMENT(3, 4)
    KPX_DEV_MATRIX_ELEMENT(4, 1) KPX_DEV_MATRIX_ELEMENT(4, 2) KPX_DEV_MATRIX_ELEMENT(4, 3) KPX_DEV_MATRIX_ELEMENT(4, 4)
#undef KPX_DEV_MATRIX_ELEMENT

    static ADevMatrix Identity() { return ADevMatrix(); }
    static ADevMatrix Zero() { return ADevMatrix(mat4<float>{}); }
    static ADevMatrix Translation(float x, float y, float z)
    {
        ADevMatrix r;
        r.mMatrix[12] = x;
        r.mMatrix[13] = y;
        r.mMatrix[14] = z;
        return r;
    }
    static ADevMatrix Translation(const vec3<float>& t) { return Translation(t.x, t.y, t.z); }
    static ADevMatrix Scale(float x, float y, float z)
    {
        ADevMatrix r;
        r.mMatrix[0] = x;
        r.mMatrix[5] = y;
        r.mMatrix[10] = z;
        return r;
    }

    // a·b: element 4i + j is the sum over k of a(4i + k)·b(4k + j). With row
    // vectors, p·(a·b) applies a first, then b.
    static ADevMatrix Multiply(const ADevMatrix& a, const ADevMatrix& b)
    {
        ADevMatrix r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += a.mMatrix[4 * i + k] * b.mMatrix[4 * k + j];
                r.mMatrix[4 * i + j] = sum;
            }
        return r;
    }
    void SetMultiply(const ADevMatrix& a, const ADevMatrix& b) { *this = Multiply(a, b); }

    // p·M with w = 1, divided by the resulting w when that is neither 0 nor 1.
    vec3<float> TransformPoint(const vec3<float>& p) const
    {
        const float* m = mMatrix.m;
        float x = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
        float y = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
        float z = p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14];
        const float w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
        if (w != 0.0f && w != 1.0f) {
            x /= w;
            y /= w;
            z /= w;
        }
        return {x, y, z};
    }
    // A direction: the upper 3×3 part only, no translation.
    vec3<float> TransformVector(const vec3<float>& v) const
    {
        const float* m = mMatrix.m;
        return {v.x * m[0] + v.y * m[4] + v.z * m[8], v.x * m[1] + v.y * m[5] + v.z * m[9],
                v.x * m[2] + v.y * m[6] + v.z * m[10]};
    }

    // Replaces the matrix by its inverse (computed in double precision).
    // A singular matrix is left unchanged and the answer is false.
    bool Invert();

    static ADevMatrix ComputeViewMatrix(const vec3<float>& eye, const vec3<float>& direction, const vec3<float>& up);
    static ADevMatrix LookAtMatrix(const vec3<float>& eye, const vec3<float>& target, const vec3<float>& up)
    {
        return ComputeViewMatrix(eye, target - eye, up);
    }
    static ADevMatrix ComputeOrthoProjection(float width, float height, float nearZ, float farZ, bool glDepth);
    static ADevMatrix ComputeFOVProjection(float fovY, float aspect, float nearZ, float farZ, bool glDepth);

private:
    mat4<float> mMatrix;
};

inline bool ADevMatrix::Invert()
{
    // Gauss-Jordan elimination with partial pivoting on [M | I].
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = mMatrix[4 * i + j];
            a[i][j + 4] = (i == j) ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-30) return false;
        if (pivot != c)
            for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[pivot][j]);
        const double inv = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c || a[r][c] == 0.0) continue;
            const double f = a[r][c];
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) mMatrix[4 * i + j] = static_cast<float>(a[i][j + 4]);
    return true;
}

inline ADevMatrix ADevMatrix::ComputeViewMatrix(const vec3<float>& eye, const vec3<float>& direction,
                                                const vec3<float>& up)
{
    const vec3<float> f = direction.Normalized();
    vec3<float> s = f.Cross(up).Normalized();
    const vec3<float> u = s.Cross(f);
    ADevMatrix r;
    float* m = r.mMatrix.m;
    m[0] = s.x; m[1] = u.x; m[2] = -f.x; m[3] = 0.0f;
    m[4] = s.y; m[5] = u.y; m[6] = -f.y; m[7] = 0.0f;
    m[8] = s.z; m[9] = u.z; m[10] = -f.z; m[11] = 0.0f;
    m[12] = -s.Dot(eye); m[13] = -u.Dot(eye); m[14] = f.Dot(eye); m[15] = 1.0f;
    return r;
}

inline ADevMatrix ADevMatrix::ComputeOrthoProjection(float width, float height, float nearZ, float farZ,
                                                     bool glDepth)
{
    ADevMatrix r;
    const float depth = farZ - nearZ;
    r.mMatrix[0] = 2.0f / width;
    r.mMatrix[5] = 2.0f / height;
    r.mMatrix[10] = (glDepth ? -2.0f : -1.0f) / depth;
    r.mMatrix[14] = glDepth ? -(farZ + nearZ) / depth : -nearZ / depth;
    return r;
}

inline ADevMatrix ADevMatrix::ComputeFOVProjection(float fovY, float aspect, float nearZ, float farZ, bool glDepth)
{
    ADevMatrix r = Zero();
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    r.mMatrix[0] = yScale / aspect;
    r.mMatrix[5] = yScale;
    if (glDepth) {
        r.mMatrix[10] = (farZ + nearZ) / (nearZ - farZ);
        r.mMatrix[14] = 2.0f * farZ * nearZ / (nearZ - farZ);
    } else {
        r.mMatrix[10] = farZ / (nearZ - farZ);
        r.mMatrix[14] = nearZ * farZ / (nearZ - farZ);
    }
    r.mMatrix[11] = -1.0f;
    return r;
}

} // namespace Kpx::Objects
