#include "fbx/core/math/FbxAffineMatrix.h"

#include <cmath>
#include <cstring>

#include "fbx/scene/core/FbxQuaternion.h"

namespace didido {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kSingularDeterminant = 2.220446049250313e-16;  // 2^-52
constexpr double kOrderedGimbalThreshold = 3.552713678800501e-15;  // 2^-48

struct RotationOrder {
    int i, j, k;
    bool odd;
};

const RotationOrder kOrders[6] = {
    {0, 1, 2, false}, {0, 2, 1, true}, {1, 2, 0, false}, {1, 0, 2, true}, {2, 0, 1, false}, {2, 1, 0, true},
};

const RotationOrder& OrderOf(int order) { return kOrders[order >= 0 && order < 6 ? order : 0]; }

// Rows of the Euler XYZ rotation (X applied first) of angles in degrees.
void EulerXYZRows(const FbxVector4& angles, double m[3][3])
{
    const double cx = std::cos(angles[0] * kRadiansPerDegree), sx = std::sin(angles[0] * kRadiansPerDegree);
    const double cy = std::cos(angles[1] * kRadiansPerDegree), sy = std::sin(angles[1] * kRadiansPerDegree);
    const double cz = std::cos(angles[2] * kRadiansPerDegree), sz = std::sin(angles[2] * kRadiansPerDegree);
    m[0][0] = cz * cy;
    m[0][1] = sz * cy;
    m[0][2] = -sy;
    m[1][0] = sy * sx * cz - sz * cx;
    m[1][1] = sy * sx * sz + cz * cx;
    m[1][2] = cy * sx;
    m[2][0] = sy * cx * cz + sz * sx;
    m[2][1] = sy * cx * sz - cz * sx;
    m[2][2] = cy * cx;
}

void QuaternionRows(const FbxQuaternion& q, double m[3][3])
{
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    const double norm = x * x + y * y + z * z + w * w;
    const double s = norm == 0.0 ? 0.0 : 2.0 / norm;
    m[0][0] = 1.0 - s * (y * y + z * z);
    m[0][1] = s * (x * y + z * w);
    m[0][2] = s * (x * z - y * w);
    m[1][0] = s * (x * y - z * w);
    m[1][1] = 1.0 - s * (x * x + z * z);
    m[1][2] = s * (y * z + x * w);
    m[2][0] = s * (x * z + y * w);
    m[2][1] = s * (y * z - x * w);
    m[2][2] = 1.0 - s * (x * x + y * y);
}

FbxVector4 Cross3(const FbxVector4& a, const FbxVector4& b) { return a.CrossProduct(b); }

// Euler XYZ angles of a rotation given as a quaternion.
FbxVector4 QuaternionToEuler(const FbxQuaternion& q)
{
    FbxAffineMatrix matrix;
    matrix.SetQOnly(q);
    return matrix.GetROnly();
}

} // namespace

FbxAffineMatrix::FbxAffineMatrix() { SetIdentity(); }

FbxAffineMatrix::FbxAffineMatrix(const FbxVector4& translation, const FbxVector4& rotation, const FbxVector4& scaling)
{
    SetTRS(translation, rotation, scaling);
}

FbxAffineMatrix FbxAffineMatrix::FromTRS(const FbxVector4& t, const FbxVector4& r, const FbxVector4& s)
{
    return FbxAffineMatrix(t, r, s);
}

FbxAffineMatrix FbxAffineMatrix::FromTQS(const FbxVector4& t, const FbxQuaternion& q, const FbxVector4& s)
{
    FbxAffineMatrix matrix;
    matrix.SetTQS(t, q, s);
    return matrix;
}

void FbxAffineMatrix::SetIdentity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            mRows[r][c] = r == c ? 1.0 : 0.0;
}

FbxVector4 FbxAffineMatrix::GetT() const { return FbxVector4(mRows[3][0], mRows[3][1], mRows[3][2], 0.0); }

FbxVector4 FbxAffineMatrix::GetS() const
{
    const double sign = IsRightHanded() ? 1.0 : -1.0;
    return FbxVector4(sign * mRows[0].Length(), sign * mRows[1].Length(), sign * mRows[2].Length(), 0.0);
}

FbxVector4 FbxAffineMatrix::GetR() const
{
    FbxAffineMatrix unit(*this);
    const double sign = IsRightHanded() ? 1.0 : -1.0;
    for (int r = 0; r < 3; ++r) {
        const double length = mRows[r].Length();
        if (length != 0.0)
            for (int c = 0; c < 3; ++c)
                // + 0.0 turns a negative zero into zero, so that angles come out
                // in (-180, 180].
                unit.mRows[r][c] = mRows[r][c] / (sign * length) + 0.0;
    }
    return unit.GetROnly();
}

FbxQuaternion FbxAffineMatrix::GetQ() const
{
    FbxAffineMatrix rotation;
    rotation.SetROnly(GetR());
    return rotation.GetQOnly();
}

FbxVector4 FbxAffineMatrix::GetRow(int index) const { return mRows[index]; }

FbxVector4 FbxAffineMatrix::GetColumn(int index) const
{
    return FbxVector4(mRows[0][index], mRows[1][index], mRows[2][index], mRows[3][index]);
}

void FbxAffineMatrix::SetRow(int index, const FbxVector4& row) { mRows[index] = row; }

void FbxAffineMatrix::SetTOnly(const FbxVector4& t)
{
    mRows[3][0] = t[0];
    mRows[3][1] = t[1];
    mRows[3][2] = t[2];
}

void FbxAffineMatrix::SetTRS(const FbxVector4& t, const FbxVector4& r, const FbxVector4& s)
{
    double m[3][3];
    EulerXYZRows(r, m);
    for (int row = 0; row < 3; ++row)
        mRows[row] = FbxVector4(m[row][0] * s[row], m[row][1] * s[row], m[row][2] * s[row], 0.0);
    mRows[3] = FbxVector4(t[0], t[1], t[2], 1.0);
}

void FbxAffineMatrix::SetTQS(const FbxVector4& t, const FbxQuaternion& q, const FbxVector4& s)
{
    SetTRS(t, QuaternionToEuler(q), s);
}

void FbxAffineMatrix::SetT(const FbxVector4& t) { SetTRS(t, GetR(), GetS()); }
void FbxAffineMatrix::SetR(const FbxVector4& r) { SetTRS(GetT(), r, GetS()); }
void FbxAffineMatrix::SetQ(const FbxQuaternion& q) { SetTRS(GetT(), QuaternionToEuler(q), GetS()); }
void FbxAffineMatrix::SetS(const FbxVector4& s) { SetTRS(GetT(), GetR(), s); }

void FbxAffineMatrix::SetROnly(const FbxVector4& r)
{
    double m[3][3];
    EulerXYZRows(r, m);
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c)
            mRows[row][c] = m[row][c];
}

void FbxAffineMatrix::SetQOnly(const FbxQuaternion& q)
{
    double m[3][3];
    QuaternionRows(q, m);
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c)
            mRows[row][c] = m[row][c];
}

FbxVector4 FbxAffineMatrix::GetROnly() const
{
    const auto& m = mRows;
    const double cy = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
    double x, y, z;
    if (cy > GetEulerGimbalThreshold()) {
        x = std::atan2(m[1][2], m[2][2]);
        y = std::atan2(-m[0][2], cy);
        z = std::atan2(m[0][1], m[0][0]);
    } else {
        x = std::atan2(-m[2][1], m[1][1]);
        y = std::atan2(-m[0][2], cy);
        z = 0.0;
    }
    return FbxVector4(x * kDegreesPerRadian, y * kDegreesPerRadian, z * kDegreesPerRadian, 0.0);
}

FbxQuaternion FbxAffineMatrix::GetQOnly() const
{
    const auto& m = mRows;
    const double trace = m[0][0] + m[1][1] + m[2][2];
    FbxQuaternion q;
    if (trace > 0.0) {
        const double root = std::sqrt(trace + 1.0);
        const double f = 0.5 / root;
        q.Set((m[1][2] - m[2][1]) * f, (m[2][0] - m[0][2]) * f, (m[0][1] - m[1][0]) * f, root / 2.0);
        return q;
    }
    int i = 0;
    if (m[2][2] > (m[0][0] > m[1][1] ? m[0][0] : m[1][1]))
        i = 2;
    else if (m[1][1] > m[0][0])
        i = 1;
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    const double root = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0);
    const double f = 0.5 / root;
    q[i] = root / 2.0;
    q[3] = (m[j][k] - m[k][j]) * f;
    q[j] = (m[i][j] + m[j][i]) * f;
    q[k] = (m[i][k] + m[k][i]) * f;
    return q;
}

void FbxAffineMatrix::SetROrdered(const FbxVector4& angles, int order)
{
    const RotationOrder& o = OrderOf(order);
    SetIdentity();
    const double sign = o.odd ? -1.0 : 1.0;
    const double a0 = sign * angles[0] * kRadiansPerDegree;
    const double a1 = sign * angles[1] * kRadiansPerDegree;
    const double a2 = sign * angles[2] * kRadiansPerDegree;
    const double c1 = std::cos(a0), s1 = std::sin(a0);
    const double c2 = std::cos(a1), s2 = std::sin(a1);
    const double c3 = std::cos(a2), s3 = std::sin(a2);
    auto& m = mRows;
    const int i = o.i, j = o.j, k = o.k;
    m[i][i] = c3 * c2;
    m[j][i] = c3 * s1 * s2 - s3 * c1;
    m[k][i] = c3 * c1 * s2 + s3 * s1;
    m[i][j] = s3 * c2;
    m[j][j] = s3 * s1 * s2 + c3 * c1;
    m[k][j] = s3 * c1 * s2 - c3 * s1;
    m[i][k] = -s2;
    m[j][k] = c2 * s1;
    m[k][k] = c2 * c1;
}

FbxVector4 FbxAffineMatrix::GetROrdered(int order) const
{
    const RotationOrder& o = OrderOf(order);
    const auto& m = mRows;
    const int i = o.i, j = o.j, k = o.k;
    const double cy = std::sqrt(m[i][i] * m[i][i] + m[i][j] * m[i][j]);
    double a0, a1, a2;
    if (cy > kOrderedGimbalThreshold) {
        a0 = std::atan2(m[j][k], m[k][k]);
        a1 = std::atan2(-m[i][k], cy);
        a2 = std::atan2(m[i][j], m[i][i]);
    } else {
        a0 = std::atan2(-m[k][j], m[j][j]);
        a1 = std::atan2(-m[i][k], cy);
        a2 = 0.0;
    }
    const double sign = o.odd ? -kDegreesPerRadian : kDegreesPerRadian;
    return FbxVector4(a0 * sign, a1 * sign, a2 * sign, 0.0);
}

FbxVector4 FbxAffineMatrix::MultT(const FbxVector4& p) const
{
    FbxVector4 result;
    for (int c = 0; c < 3; ++c)
        result[c] = p[0] * mRows[0][c] + p[1] * mRows[1][c] + p[2] * mRows[2][c] + mRows[3][c];
    result[3] = p[3];
    return result;
}

FbxVector4 FbxAffineMatrix::MultR(const FbxVector4& r) const
{
    FbxAffineMatrix rotation;
    rotation.SetROnly(r);
    return Multiply(rotation).GetR();
}

FbxVector4 FbxAffineMatrix::MultS(const FbxVector4& s) const
{
    FbxAffineMatrix scaling;
    scaling.SetTRS(FbxVector4(0, 0, 0), FbxVector4(0, 0, 0), s);
    return Multiply(scaling).GetS();
}

FbxQuaternion FbxAffineMatrix::MultQ(const FbxQuaternion& q) const { return GetQOnly().Product(q); }

FbxAffineMatrix FbxAffineMatrix::Multiply(const FbxAffineMatrix& other) const
{
    // Row-vector convention: this x other applies other first.
    FbxAffineMatrix result;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            result.mRows[r][c] =
                other.mRows[r][0] * mRows[0][c] + other.mRows[r][1] * mRows[1][c] + other.mRows[r][2] * mRows[2][c];
        result.mRows[r][3] = 0.0;
    }
    for (int c = 0; c < 3; ++c)
        result.mRows[3][c] = other.mRows[3][0] * mRows[0][c] + other.mRows[3][1] * mRows[1][c] +
                             other.mRows[3][2] * mRows[2][c] + mRows[3][c];
    result.mRows[3][3] = 1.0;
    return result;
}

FbxAffineMatrix& FbxAffineMatrix::MultiplyInPlace(const FbxAffineMatrix& other)
{
    *this = Multiply(other);
    return *this;
}

FbxAffineMatrix FbxAffineMatrix::ScaledBy(double value) const
{
    FbxAffineMatrix result;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            result.mRows[r][c] = mRows[r][c] * value;
    result.mRows[3] = FbxVector4(0.0, 0.0, 0.0, 1.0);
    return result;
}

FbxAffineMatrix FbxAffineMatrix::DividedBy(double value) const { return ScaledBy(1.0 / value); }

FbxAffineMatrix& FbxAffineMatrix::ScaleInPlace(double value)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            mRows[r][c] *= value;
    return *this;
}

FbxAffineMatrix& FbxAffineMatrix::DivideInPlace(double value)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            mRows[r][c] /= value;
    return *this;
}

FbxAffineMatrix FbxAffineMatrix::Negated() const
{
    FbxAffineMatrix result;
    for (int r = 0; r < 4; ++r)
        result.mRows[r] = mRows[r].Negated();
    return result;
}

FbxAffineMatrix FbxAffineMatrix::Transpose() const
{
    FbxAffineMatrix result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.mRows[r][c] = mRows[c][r];
    return result;
}

double FbxAffineMatrix::Determinant() const
{
    const auto& m = mRows;
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool FbxAffineMatrix::IsInvertible() const { return std::fabs(Determinant()) > kSingularDeterminant; }

FbxAffineMatrix FbxAffineMatrix::Inverse() const
{
    FbxAffineMatrix result;
    const double d = Determinant();
    if (!(std::fabs(d) > kSingularDeterminant))
        return result;  // callers that must know ask IsInvertible first
    const auto& m = mRows;
    auto& n = result.mRows;
    n[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / d;
    n[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / d;
    n[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d;
    n[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / d;
    n[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / d;
    n[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / d;
    n[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / d;
    n[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / d;
    n[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / d;
    for (int c = 0; c < 3; ++c)
        n[3][c] = -(m[3][0] * n[0][c] + m[3][1] * n[1][c] + m[3][2] * n[2][c]);
    return result;
}

bool FbxAffineMatrix::IsRightHanded() const
{
    return Cross3(mRows[0], mRows[1]).DotProduct(mRows[2]) >= 0.0;
}

FbxAffineMatrix FbxAffineMatrix::Slerp(const FbxAffineMatrix& other, double t) const
{
    FbxAffineMatrix result;
    result.SetQOnly(GetQ().Slerp(other.GetQ(), t));
    return result;
}

void FbxAffineMatrix::ScaleRows(const FbxVector4& s)
{
    for (int r = 0; r < 3; ++r)
        mRows[r].ScaleInPlace(s[r]);
}

bool FbxAffineMatrix::Equals(const FbxAffineMatrix& other) const { return Compare(other, 1e-6) == 0; }

int FbxAffineMatrix::Compare(const FbxAffineMatrix& other, double tolerance) const
{
    if (tolerance == 0.0)
        return std::memcmp(Data(), other.Data(), 16 * sizeof(double));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(mRows[r][c] - other.mRows[r][c]) > tolerance)
                return 1;
    return 0;
}

bool FbxAffineMatrix::IsIdentity(double tolerance) const { return Compare(FbxAffineMatrix(), tolerance) == 0; }

} // namespace didido
