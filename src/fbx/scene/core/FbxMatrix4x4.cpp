#include "fbx/scene/core/FbxMatrix4x4.h"

#include <cmath>
#include <cstring>

#include "fbx/core/math/FbxAffineMatrix.h"
#include "fbx/scene/core/FbxQuaternion.h"

namespace didido {
namespace {

// Gauss-Jordan elimination with partial pivoting; false for a singular
// matrix (an exactly zero pivot).
bool Invert(const FbxMatrix4x4& matrix, FbxMatrix4x4& inverse)
{
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = matrix.Get(r, c);
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int r = column + 1; r < 4; ++r)
            if (std::fabs(a[r][column]) > std::fabs(a[pivot][column]))
                pivot = r;
        if (a[pivot][column] == 0.0 || !std::isfinite(a[pivot][column]))
            return false;
        if (pivot != column)
            for (int c = 0; c < 8; ++c)
                std::swap(a[pivot][c], a[column][c]);
        const double scale = 1.0 / a[column][column];
        for (int c = 0; c < 8; ++c)
            a[column][c] *= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == column || a[r][column] == 0.0)
                continue;
            const double factor = a[r][column];
            for (int c = 0; c < 8; ++c)
                a[r][c] -= factor * a[column][c];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            inverse.Set(r, c, a[r][c + 4]);
    return true;
}

void Normalize3(FbxVector4& v, double length)
{
    if (length != 0.0)
        for (int i = 0; i < 3; ++i)
            v[i] /= length;
}

// The rotation part of a decomposition, as an affine matrix to read angles from.
FbxAffineMatrix DecomposedRotation(const FbxMatrix4x4& m, FbxVector4& translation, FbxVector4& shearing,
                                   FbxVector4& scaling, double& sign)
{
    FbxMatrix4x4 matrix;
    m.Decompose(translation, matrix, shearing, scaling, sign);
    FbxAffineMatrix affine;
    for (int r = 0; r < 3; ++r)
        affine.SetRow(r, FbxVector4(matrix[r][0], matrix[r][1], matrix[r][2], 0.0));
    return affine;
}

} // namespace

FbxMatrix4x4::FbxMatrix4x4() { SetIdentity(); }

FbxMatrix4x4::FbxMatrix4x4(const FbxAffineMatrix& matrix)
{
    for (int r = 0; r < 4; ++r)
        mRows[r] = matrix.GetRow(r);
}

FbxMatrix4x4 FbxMatrix4x4::FromTRS(const FbxVector4& t, const FbxVector4& r, const FbxVector4& s)
{
    return FbxMatrix4x4(FbxAffineMatrix(t, r, s));
}

FbxMatrix4x4 FbxMatrix4x4::FromTQS(const FbxVector4& t, const FbxQuaternion& q, const FbxVector4& s)
{
    return FbxMatrix4x4(FbxAffineMatrix::FromTQS(t, q, s));
}

FbxMatrix4x4 FbxMatrix4x4::FromElements(const double elements[16])
{
    FbxMatrix4x4 matrix;
    std::memcpy(matrix.Data(), elements, 16 * sizeof(double));
    return matrix;
}

void FbxMatrix4x4::SetTRS(const FbxVector4& t, const FbxVector4& r, const FbxVector4& s) { *this = FromTRS(t, r, s); }
void FbxMatrix4x4::SetTQS(const FbxVector4& t, const FbxQuaternion& q, const FbxVector4& s) { *this = FromTQS(t, q, s); }

FbxVector4 FbxMatrix4x4::GetColumn(int index) const
{
    return FbxVector4(mRows[0][index], mRows[1][index], mRows[2][index], mRows[3][index]);
}

void FbxMatrix4x4::SetColumn(int index, const FbxVector4& column)
{
    for (int r = 0; r < 4; ++r)
        mRows[r][index] = column[r];
}

void FbxMatrix4x4::SetIdentity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            mRows[r][c] = r == c ? 1.0 : 0.0;
}

FbxMatrix4x4 FbxMatrix4x4::Negated() const { return MultiplyScalar(-1.0); }
FbxMatrix4x4 FbxMatrix4x4::Add(const FbxMatrix4x4& o) const { return FbxMatrix4x4(*this).AddInPlace(o); }
FbxMatrix4x4 FbxMatrix4x4::Subtract(const FbxMatrix4x4& o) const { return FbxMatrix4x4(*this).SubtractInPlace(o); }

FbxMatrix4x4& FbxMatrix4x4::AddInPlace(const FbxMatrix4x4& o)
{
    for (int r = 0; r < 4; ++r)
        mRows[r].AddInPlace(o.mRows[r]);
    return *this;
}

FbxMatrix4x4& FbxMatrix4x4::SubtractInPlace(const FbxMatrix4x4& o)
{
    for (int r = 0; r < 4; ++r)
        mRows[r].SubtractInPlace(o.mRows[r]);
    return *this;
}

FbxMatrix4x4 FbxMatrix4x4::MultiplyScalar(double v) const { return FbxMatrix4x4(*this).MultiplyScalarInPlace(v); }

FbxMatrix4x4& FbxMatrix4x4::MultiplyScalarInPlace(double value)
{
    for (int r = 0; r < 4; ++r)
        mRows[r].ScaleInPlace(value);
    return *this;
}

FbxMatrix4x4 FbxMatrix4x4::Multiply(const FbxMatrix4x4& b) const
{
    FbxMatrix4x4 c;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += b.mRows[i][k] * mRows[k][j];
            c.mRows[i][j] = sum;
        }
    return c;
}

FbxMatrix4x4& FbxMatrix4x4::MultiplyInPlace(const FbxMatrix4x4& other)
{
    *this = Multiply(other);
    return *this;
}

FbxMatrix4x4 FbxMatrix4x4::Transpose() const
{
    FbxMatrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.mRows[r][c] = mRows[c][r];
    return t;
}

FbxMatrix4x4 FbxMatrix4x4::Inverse() const
{
    FbxMatrix4x4 inverse;
    if (!Invert(*this, inverse))
        inverse.SetIdentity();
    return inverse;
}

bool FbxMatrix4x4::IsInvertible() const
{
    FbxMatrix4x4 inverse;
    return Invert(*this, inverse);
}

double FbxMatrix4x4::Determinant3x3() const
{
    const auto& m = mRows;
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

FbxVector4 FbxMatrix4x4::MultNormalize(const FbxVector4& p) const
{
    const auto& m = mRows;
    FbxVector4 result;
    for (int c = 0; c < 3; ++c)
        result[c] = p[0] * m[0][c] + p[1] * m[1][c] + p[2] * m[2][c] + m[3][c];
    const double q = p[0] * m[0][3] + p[1] * m[1][3] + p[2] * m[2][3] + m[3][3];
    if (q == 0.0) {
        // A point at infinity: no division, and w = 0 tells the caller.
        result[3] = 0.0;
        return result;
    }
    for (int c = 0; c < 3; ++c)
        result[c] /= q;
    result[3] = 1.0;
    return result;
}

void FbxMatrix4x4::Decompose(FbxVector4& translation, FbxMatrix4x4& rotation, FbxVector4& shearing,
                             FbxVector4& scaling, double& sign) const
{
    translation = FbxVector4(mRows[3][0], mRows[3][1], mRows[3][2], 1.0);
    FbxVector4 r0 = mRows[0], r1 = mRows[1], r2 = mRows[2];
    // A zero scaling leaves its row zero and its shears 0 instead of
    // dividing by zero.
    scaling[0] = r0.Length();
    Normalize3(r0, scaling[0]);
    const double s = r0.DotProduct(r1);
    r1.SubtractInPlace(r0.Scaled(s));
    scaling[1] = r1.Length();
    Normalize3(r1, scaling[1]);
    shearing[0] = scaling[1] != 0.0 ? s / scaling[1] : 0.0;
    const double s1 = r2.DotProduct(r0);
    const double s2 = r2.DotProduct(r1);
    r2.SubtractInPlace(r0.Scaled(s1));
    r2.SubtractInPlace(r1.Scaled(s2));
    scaling[2] = r2.Length();
    Normalize3(r2, scaling[2]);
    shearing[1] = scaling[2] != 0.0 ? s1 / scaling[2] : 0.0;
    shearing[2] = scaling[2] != 0.0 ? s2 / scaling[2] : 0.0;
    for (int c = 0; c < 3; ++c) {
        rotation.mRows[0][c] = r0[c];
        rotation.mRows[1][c] = r1[c];
        rotation.mRows[2][c] = r2[c];
    }
    const double d = rotation.Determinant3x3();
    if (d > 0.0) {
        sign = 1.0;
    } else if (d < 0.0) {
        sign = -1.0;
        rotation.MultiplyScalarInPlace(-1.0);
        rotation.mRows[3][3] = 1.0;
    }
}

void FbxMatrix4x4::DecomposeToQuaternion(FbxVector4& translation, FbxQuaternion& rotation, FbxVector4& shearing,
                                         FbxVector4& scaling, double& sign) const
{
    rotation = DecomposedRotation(*this, translation, shearing, scaling, sign).GetQ();
}

void FbxMatrix4x4::DecomposeToEuler(FbxVector4& translation, FbxVector4& rotation, FbxVector4& shearing,
                                    FbxVector4& scaling, double& sign) const
{
    rotation = DecomposedRotation(*this, translation, shearing, scaling, sign).GetR();
}

void FbxMatrix4x4::SetLookToLeftHanded(const FbxVector4& eye, const FbxVector4& direction, const FbxVector4& up)
{
    FbxVector4 dz = direction;
    dz.Normalize();
    FbxVector4 dx = up.CrossProduct(dz);
    dx.Normalize();
    const FbxVector4 dy = dz.CrossProduct(dx);
    const FbxVector4 axes[3] = {dx, dy, dz};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            mRows[r][c] = axes[c][r];
        mRows[3][c] = -axes[c].DotProduct(eye);
    }
    mRows[0][3] = mRows[1][3] = mRows[2][3] = 0.0;
    mRows[3][3] = 1.0;
}

void FbxMatrix4x4::SetLookToRightHanded(const FbxVector4& eye, const FbxVector4& direction, const FbxVector4& up)
{
    SetLookToLeftHanded(eye, direction.Negated(), up);
}

void FbxMatrix4x4::SetLookAtLeftHanded(const FbxVector4& eye, const FbxVector4& target, const FbxVector4& up)
{
    SetLookToLeftHanded(eye, target - eye, up);
}

void FbxMatrix4x4::SetLookAtRightHanded(const FbxVector4& eye, const FbxVector4& target, const FbxVector4& up)
{
    SetLookToLeftHanded(eye, eye - target, up);
}

bool FbxMatrix4x4::Equals(const FbxMatrix4x4& other) const { return Compare(other, 1e-6) == 0; }
bool FbxMatrix4x4::EqualsAffine(const FbxAffineMatrix& other) const { return CompareAffine(other, 1e-6) == 0; }

int FbxMatrix4x4::Compare(FbxMatrix4x4 other, double threshold) const
{
    if (threshold == 0.0)
        return std::memcmp(ConstData(), other.ConstData(), 16 * sizeof(double));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(mRows[r][c] - other.mRows[r][c]) > threshold)
                return 1;
    return 0;
}

int FbxMatrix4x4::CompareAffine(const FbxAffineMatrix& other, double threshold) const
{
    return Compare(FbxMatrix4x4(other), threshold);
}

} // namespace didido
