#pragma once

#include "fbx/core/math/FbxVector4.h"

namespace didido {

// x, y, z, w (w the scalar part); a new quaternion is the identity. No
// operation keeps unit length unless it says so. Angles are degrees.
class FbxQuaternion {
public:
    FbxQuaternion() = default;
    FbxQuaternion(double x, double y, double z, double w) : mData{x, y, z, w} {}
    static FbxQuaternion FromComponents(double x, double y, double z, double w) { return FbxQuaternion(x, y, z, w); }
    static FbxQuaternion FromAxisAngle(const FbxVector4& axis, double degrees);

    double& At(int index) { return mData[index]; }
    const double& AtConst(int index) const { return mData[index]; }
    double& operator[](int index) { return mData[index]; }
    const double& operator[](int index) const { return mData[index]; }
    double GetAt(int index) const { return mData[index]; }
    void SetAt(int index, double value) { mData[index] = value; }
    void Set(double x, double y, double z, double w = 1.0);
    double* Data() { return mData; }
    const double* ConstData() const { return mData; }

    FbxQuaternion AddScalar(double value) const;
    FbxQuaternion SubtractScalar(double value) const;
    FbxQuaternion& AddScalarInPlace(double value);
    FbxQuaternion& SubtractScalarInPlace(double value);
    FbxQuaternion MultiplyScalar(double value) const;
    FbxQuaternion DivideScalar(double value) const;
    FbxQuaternion& MultiplyScalarInPlace(double value);
    FbxQuaternion& DivideScalarInPlace(double value);
    FbxQuaternion Negated() const;
    FbxQuaternion Add(const FbxQuaternion& other) const;
    FbxQuaternion Subtract(const FbxQuaternion& other) const;
    FbxQuaternion& AddInPlace(const FbxQuaternion& other);
    FbxQuaternion& SubtractInPlace(const FbxQuaternion& other);
    // Hamilton product, this on the left.
    FbxQuaternion Product(const FbxQuaternion& other) const;
    FbxQuaternion Multiply(const FbxQuaternion& other) const { return Product(other); }
    FbxQuaternion& MultiplyInPlace(const FbxQuaternion& other);
    FbxQuaternion Divide(const FbxQuaternion& other) const;
    FbxQuaternion& DivideInPlace(const FbxQuaternion& other);
    double DotProduct(const FbxQuaternion& other) const;
    double Length() const;
    void Normalize();
    void Conjugate();
    void Inverse();
    void SetAxisAngle(const FbxVector4& axis, double degrees);
    FbxQuaternion Slerp(const FbxQuaternion& other, double t) const;
    void FromSphericXyzAngles(const FbxVector4& angles);
    FbxVector4 ToSphericXyzAngles() const;
    // The unnormalised rotation turning a into b; returns the new w.
    double SetRotationBetween(const FbxVector4& a, const FbxVector4& b);
    void FromTwoVectors(const FbxVector4& u, const FbxVector4& v) { SetRotationBetween(u, v); }

    bool Equals(const FbxQuaternion& other) const;
    bool NotEquals(const FbxQuaternion& other) const { return !Equals(other); }
    bool operator==(const FbxQuaternion& other) const { return Equals(other); }
    bool operator!=(const FbxQuaternion& other) const { return !Equals(other); }
    int Compare(const FbxQuaternion& other, double threshold) const;

private:
    double mData[4] = {0.0, 0.0, 0.0, 1.0};
};

int EulerOrderParity(int order);
int EulerOrderRepetition(int order);
void SetEulerGimbalThreshold(double threshold);
double GetEulerGimbalThreshold();

} // namespace didido
