// Two- and four-component vectors.
#include <cmath>
#include <cstring>

#include "fbx/core/math/FbxAffineMatrix.h"
#include "fbx/core/math/FbxVector2.h"
#include "fbx/core/math/FbxVector4.h"
#include "fbx/scene/core/FbxQuaternion.h"

namespace didido {
namespace {

constexpr double kEqualityTolerance = 1e-6;

bool IsFinite(double value) { return std::isfinite(value); }

} // namespace

// --- FbxVector2

bool FbxVector2::NotEquals(const FbxVector2& other) const
{
    return !(mData[0] == other.mData[0]) || !(mData[1] == other.mData[1]);
}

bool FbxVector2::Equals(const FbxVector2& other) const { return !NotEquals(other); }

FbxVector2 FbxVector2::AddScalar(double value) const { return {mData[0] + value, mData[1] + value}; }
FbxVector2 FbxVector2::SubtractScalar(double value) const { return {mData[0] - value, mData[1] - value}; }
FbxVector2 FbxVector2::Scaled(double value) const { return {mData[0] * value, mData[1] * value}; }
FbxVector2 FbxVector2::Divided(double value) const { return {mData[0] / value, mData[1] / value}; }
FbxVector2 FbxVector2::Negated() const { return {-mData[0], -mData[1]}; }
FbxVector2 FbxVector2::Add(const FbxVector2& o) const { return {mData[0] + o.mData[0], mData[1] + o.mData[1]}; }
FbxVector2 FbxVector2::Subtract(const FbxVector2& o) const { return {mData[0] - o.mData[0], mData[1] - o.mData[1]}; }
FbxVector2 FbxVector2::MultiplyComponents(const FbxVector2& o) const { return {mData[0] * o.mData[0], mData[1] * o.mData[1]}; }
FbxVector2 FbxVector2::DivideComponents(const FbxVector2& o) const { return {mData[0] / o.mData[0], mData[1] / o.mData[1]}; }
double FbxVector2::DotProduct(const FbxVector2& o) const { return mData[0] * o.mData[0] + mData[1] * o.mData[1]; }
double FbxVector2::SquareLength() const { return DotProduct(*this); }
double FbxVector2::Length() const { return std::sqrt(SquareLength()); }
double FbxVector2::Distance(const FbxVector2& o) const { return Subtract(o).Length(); }

double FbxVector2::Normalize()
{
    const double length = Length();
    if (length != 0.0) {
        mData[0] /= length;
        mData[1] /= length;
    }
    return length;
}

bool FbxVector2::IsZero(int size) const
{
    for (int i = 0; i < size && i < 2; ++i)
        if (mData[i] != 0.0 || std::signbit(mData[i]))
            return false;
    return true;
}

void FbxVector2::ZeroInvalidComponents()
{
    for (double& value : mData)
        if (!IsFinite(value))
            value = 0.0;
}

// --- FbxVector4

FbxVector4& FbxVector4::AssignDouble3(const double values[3])
{
    Set(values[0], values[1], values[2], 1.0);
    return *this;
}

void FbxVector4::Set(double x, double y, double z, double w)
{
    mData[0] = x;
    mData[1] = y;
    mData[2] = z;
    mData[3] = w;
}

FbxVector4 FbxVector4::AddScalar(double v) const { return FbxVector4(*this).AddScalarInPlace(v); }
FbxVector4 FbxVector4::SubtractScalar(double v) const { return FbxVector4(*this).SubtractScalarInPlace(v); }
FbxVector4 FbxVector4::Scaled(double v) const { return FbxVector4(*this).ScaleInPlace(v); }
FbxVector4 FbxVector4::Divided(double v) const { return FbxVector4(*this).DivideInPlace(v); }

FbxVector4& FbxVector4::AddScalarInPlace(double value)
{
    for (double& c : mData)
        c += value;
    return *this;
}

FbxVector4& FbxVector4::SubtractScalarInPlace(double value)
{
    for (double& c : mData)
        c -= value;
    return *this;
}

FbxVector4& FbxVector4::ScaleInPlace(double value)
{
    for (double& c : mData)
        c *= value;
    return *this;
}

FbxVector4& FbxVector4::DivideInPlace(double value)
{
    for (double& c : mData)
        c /= value;
    return *this;
}

FbxVector4 FbxVector4::Negated() const { return FbxVector4(-mData[0], -mData[1], -mData[2], -mData[3]); }
FbxVector4 FbxVector4::Add(const FbxVector4& o) const { return FbxVector4(*this).AddInPlace(o); }
FbxVector4 FbxVector4::Subtract(const FbxVector4& o) const { return FbxVector4(*this).SubtractInPlace(o); }
FbxVector4 FbxVector4::MultiplyComponents(const FbxVector4& o) const { return FbxVector4(*this).MultiplyComponentsInPlace(o); }
FbxVector4 FbxVector4::DivideComponents(const FbxVector4& o) const { return FbxVector4(*this).DivideComponentsInPlace(o); }

FbxVector4& FbxVector4::AddInPlace(const FbxVector4& o)
{
    for (int i = 0; i < 4; ++i)
        mData[i] += o.mData[i];
    return *this;
}

FbxVector4& FbxVector4::SubtractInPlace(const FbxVector4& o)
{
    for (int i = 0; i < 4; ++i)
        mData[i] -= o.mData[i];
    return *this;
}

FbxVector4& FbxVector4::MultiplyComponentsInPlace(const FbxVector4& o)
{
    for (int i = 0; i < 4; ++i)
        mData[i] *= o.mData[i];
    return *this;
}

FbxVector4& FbxVector4::DivideComponentsInPlace(const FbxVector4& o)
{
    for (int i = 0; i < 4; ++i)
        mData[i] /= o.mData[i];
    return *this;
}

double FbxVector4::DotProduct(const FbxVector4& o) const
{
    return mData[0] * o.mData[0] + mData[1] * o.mData[1] + mData[2] * o.mData[2];
}

FbxVector4 FbxVector4::CrossProduct(const FbxVector4& o) const
{
    return FbxVector4(mData[1] * o.mData[2] - mData[2] * o.mData[1], mData[2] * o.mData[0] - mData[0] * o.mData[2],
                      mData[0] * o.mData[1] - mData[1] * o.mData[0], 1.0);
}

bool FbxVector4::Equals(const FbxVector4& o) const
{
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(mData[i] - o.mData[i]) <= kEqualityTolerance))
            return false;
    return true;
}

int FbxVector4::Compare(const FbxVector4& o, double tolerance) const
{
    if (tolerance == 0.0)
        return std::memcmp(mData, o.mData, 3 * sizeof(double));
    for (int i = 0; i < 3; ++i)
        if (std::fabs(mData[i] - o.mData[i]) > tolerance)
            return 1;
    return 0;
}

double FbxVector4::LengthSquared() const { return DotProduct(*this); }
double FbxVector4::Length() const { return std::sqrt(LengthSquared()); }
double FbxVector4::Distance(const FbxVector4& o) const { return Subtract(o).Length(); }

void FbxVector4::Normalize()
{
    const double length = Length();
    if (length == 0.0) {
        mData[0] = mData[1] = mData[2] = 0.0;
        return;
    }
    for (int i = 0; i < 3; ++i)
        mData[i] /= length;
}

void FbxVector4::SetXYZFromQuaternion(const FbxQuaternion& quaternion)
{
    FbxAffineMatrix matrix;
    matrix.SetQOnly(quaternion);
    *this = matrix.GetROnly();
    mData[3] = 0.0;
}

bool FbxVector4::EulerBetweenDirections(const FbxVector4& a, const FbxVector4& b, const FbxVector4& c, FbxVector4& out)
{
    FbxVector4 u = b - a;
    FbxVector4 v = c - a;
    u.Normalize();
    v.Normalize();
    if (u.Compare(v, 0.001) == 0) {
        out.Set(0.0, 0.0, 0.0, out[3]);
        return true;
    }
    if (u.Compare(-v, 0.001) == 0) {
        out.Set(180.0, 0.0, 0.0, out[3]);
        return true;
    }
    FbxQuaternion rotation;
    rotation.SetRotationBetween(u, v);
    rotation.Normalize();
    out.SetXYZFromQuaternion(rotation);
    return true;
}

bool FbxVector4::IsZero(int size) const
{
    for (int i = 0; i < size && i < 4; ++i)
        if (mData[i] != 0.0 || std::signbit(mData[i]))
            return false;
    return true;
}

void FbxVector4::ZeroInvalidComponents()
{
    for (int i = 0; i < 3; ++i)
        if (!IsFinite(mData[i]))
            mData[i] = 0.0;
}

} // namespace didido
