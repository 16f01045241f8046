#include "fbx/scene/core/FbxQuaternion.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace didido {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTiny = 2.220446049250313e-16;
constexpr int kEulerOrderCodes[6] = {0, 2, 4, 6, 8, 10};

std::atomic<double> gGimbalThreshold{1.9073486328125e-06};

} // namespace

FbxQuaternion FbxQuaternion::FromAxisAngle(const FbxVector4& axis, double degrees)
{
    FbxQuaternion q(0.0, 0.0, 0.0, 0.0);
    q.SetAxisAngle(axis, degrees);
    return q;
}

void FbxQuaternion::Set(double x, double y, double z, double w)
{
    mData[0] = x;
    mData[1] = y;
    mData[2] = z;
    mData[3] = w;
}

FbxQuaternion FbxQuaternion::AddScalar(double v) const { return FbxQuaternion(*this).AddScalarInPlace(v); }
FbxQuaternion FbxQuaternion::SubtractScalar(double v) const { return FbxQuaternion(*this).SubtractScalarInPlace(v); }

FbxQuaternion& FbxQuaternion::AddScalarInPlace(double value)
{
    mData[3] += value;
    return *this;
}

FbxQuaternion& FbxQuaternion::SubtractScalarInPlace(double value)
{
    mData[3] -= value;
    return *this;
}

FbxQuaternion FbxQuaternion::MultiplyScalar(double v) const { return FbxQuaternion(*this).MultiplyScalarInPlace(v); }
FbxQuaternion FbxQuaternion::DivideScalar(double v) const { return FbxQuaternion(*this).DivideScalarInPlace(v); }

FbxQuaternion& FbxQuaternion::MultiplyScalarInPlace(double value)
{
    for (double& c : mData)
        c *= value;
    return *this;
}

FbxQuaternion& FbxQuaternion::DivideScalarInPlace(double value) { return MultiplyScalarInPlace(1.0 / value); }

FbxQuaternion FbxQuaternion::Negated() const { return FbxQuaternion(-mData[0], -mData[1], -mData[2], -mData[3]); }
FbxQuaternion FbxQuaternion::Add(const FbxQuaternion& o) const { return FbxQuaternion(*this).AddInPlace(o); }
FbxQuaternion FbxQuaternion::Subtract(const FbxQuaternion& o) const { return FbxQuaternion(*this).SubtractInPlace(o); }

FbxQuaternion& FbxQuaternion::AddInPlace(const FbxQuaternion& o)
{
    for (int i = 0; i < 4; ++i)
        mData[i] += o.mData[i];
    return *this;
}

FbxQuaternion& FbxQuaternion::SubtractInPlace(const FbxQuaternion& o)
{
    for (int i = 0; i < 4; ++i)
        mData[i] -= o.mData[i];
    return *this;
}

FbxQuaternion FbxQuaternion::Product(const FbxQuaternion& q) const
{
    const double px = mData[0], py = mData[1], pz = mData[2], pw = mData[3];
    const double qx = q.mData[0], qy = q.mData[1], qz = q.mData[2], qw = q.mData[3];
    return FbxQuaternion(pw * qx + px * qw + py * qz - pz * qy, pw * qy - px * qz + py * qw + pz * qx,
                         pw * qz + px * qy - py * qx + pz * qw, pw * qw - px * qx - py * qy - pz * qz);
}

FbxQuaternion& FbxQuaternion::MultiplyInPlace(const FbxQuaternion& o)
{
    *this = Product(o);
    return *this;
}

FbxQuaternion FbxQuaternion::Divide(const FbxQuaternion& o) const
{
    FbxQuaternion inverse(o);
    inverse.Inverse();
    return Product(inverse);
}

FbxQuaternion& FbxQuaternion::DivideInPlace(const FbxQuaternion& o)
{
    *this = Divide(o);
    return *this;
}

double FbxQuaternion::DotProduct(const FbxQuaternion& o) const
{
    return mData[0] * o.mData[0] + mData[1] * o.mData[1] + mData[2] * o.mData[2] + mData[3] * o.mData[3];
}

double FbxQuaternion::Length() const { return std::sqrt(DotProduct(*this)); }

void FbxQuaternion::Normalize()
{
    // A zero quaternion has no direction: it stays as it is rather than
    // turning into NaNs.
    const double length = Length();
    if (length != 0.0)
        MultiplyScalarInPlace(1.0 / length);
}

void FbxQuaternion::Conjugate()
{
    mData[0] = -mData[0];
    mData[1] = -mData[1];
    mData[2] = -mData[2];
}

void FbxQuaternion::Inverse()
{
    const double norm = DotProduct(*this);
    if (norm == 0.0) {
        Set(0.0, 0.0, 0.0, 0.0);
        return;
    }
    if (norm != 1.0)
        MultiplyScalarInPlace(1.0 / norm);
    Conjugate();
}

void FbxQuaternion::SetAxisAngle(const FbxVector4& axis, double degrees)
{
    const double half = degrees * kPi / 180.0 * 0.5;
    const double s = std::sin(half);
    Set(s * axis[0], s * axis[1], s * axis[2], std::cos(half));
    Normalize();
}

FbxQuaternion FbxQuaternion::Slerp(const FbxQuaternion& q1, double t) const
{
    const FbxQuaternion& q0 = *this;
    double d = q0.DotProduct(q1);
    if (d + 1.0 > 1e-6) {
        bool negate = false;
        if (d < 0.0) {
            d = -d;
            negate = true;
        }
        double k0, k1;
        if (1.0 - d > 1e-6) {
            d = d < -1.0 ? -1.0 : (d > 1.0 ? 1.0 : d);
            const double theta = std::acos(d);
            k0 = std::sin((1.0 - t) * theta) / std::sin(theta);
            k1 = std::sin(t * theta) / std::sin(theta);
        } else {
            k0 = 1.0 - t;
            k1 = t;
        }
        if (negate)
            k1 = -k1;
        FbxQuaternion result;
        for (int i = 0; i < 4; ++i)
            result.mData[i] = k0 * q0.mData[i] + k1 * q1.mData[i];
        return result;
    }
    if (std::fabs(q0[3] + q1[3]) < kTiny && std::fabs(q0[3] - 1.0) < kTiny && std::fabs(q0[0]) < kTiny &&
        std::fabs(q0[1]) < kTiny && std::fabs(q0[2]) < kTiny)
        return q1;
    const double p[4] = {-q0[1], q0[0], -q0[3], q0[2]};
    const double k0 = std::sin((0.5 - t) * kPi);
    const double k1 = std::sin(t * kPi);
    FbxQuaternion result;
    for (int i = 0; i < 3; ++i)
        result.mData[i] = k0 * q0.mData[i] + k1 * p[i];
    result.mData[3] = q0[2];
    return result;
}

void FbxQuaternion::FromSphericXyzAngles(const FbxVector4& angles)
{
    const double factor = 0.008726646259971648;
    const double hx = angles[0] * factor, hy = angles[1] * factor, hz = angles[2] * factor;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    Set(sx * cy * cz, cx * sy + sx * sz, cx * sz - sx * sy, cx * cy * cz);
    Normalize();
}

FbxVector4 FbxQuaternion::ToSphericXyzAngles() const
{
    FbxQuaternion n(*this);
    n.Normalize();
    const double X = n[0], Y = n[1], Z = n[2], W = n[3];
    const double a = 1.0 - 2.0 * Y * Y - 2.0 * Z * Z;
    const double b = 2.0 * (X * Y + W * Z);
    const double c = 2.0 * (X * Z - W * Y);
    const double h = std::sqrt((a + 1.0) * (a + 1.0) + b * b + c * c);
    const double u = h == 0.0 ? 0.0 : -c / h;
    const double v = h == 0.0 ? 0.0 : b / h;
    const double e = 9.999999974752427e-07;
    const double l = u * u * v * v;
    double o = 1.0;
    if (l > e) {
        const double inner = 1.0 - 4.0 * l;
        o = std::sqrt((1.0 - std::sqrt(inner > 0.0 ? inner : 0.0)) * 0.5 / l);
    }
    const double ax = std::fabs(W) > e ? std::atan(X / W) : kPi / 2.0;
    const double uo = u * o, vo = v * o;
    const double ay = std::asin(uo < -1.0 ? -1.0 : (uo > 1.0 ? 1.0 : uo));
    const double az = std::asin(vo < -1.0 ? -1.0 : (vo > 1.0 ? 1.0 : vo));
    const double toDegrees = 114.59155902616465;
    return FbxVector4(ax * toDegrees, ay * toDegrees, az * toDegrees, 0.0);
}

double FbxQuaternion::SetRotationBetween(const FbxVector4& a, const FbxVector4& b)
{
    const FbxVector4 axis = a.CrossProduct(b);
    Set(axis[0], axis[1], axis[2], a.DotProduct(b) + a.Length() * b.Length());
    return mData[3];
}

bool FbxQuaternion::Equals(const FbxQuaternion& other) const { return Compare(other, 1e-6) == 0; }

int FbxQuaternion::Compare(const FbxQuaternion& other, double threshold) const
{
    if (threshold == 0.0)
        return std::memcmp(mData, other.mData, sizeof mData);
    for (int i = 0; i < 4; ++i)
        if (std::fabs(mData[i] - other.mData[i]) > threshold)
            return 1;
    return 0;
}

int EulerOrderParity(int order) { return (kEulerOrderCodes[order >= 0 && order < 6 ? order : 0] >> 1) & 1; }
int EulerOrderRepetition(int order) { return kEulerOrderCodes[order >= 0 && order < 6 ? order : 0] & 1; }
void SetEulerGimbalThreshold(double threshold) { gGimbalThreshold.store(threshold, std::memory_order_relaxed); }
double GetEulerGimbalThreshold() { return gGimbalThreshold.load(std::memory_order_relaxed); }

} // namespace didido
