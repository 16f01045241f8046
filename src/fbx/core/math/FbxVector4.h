#pragma once

namespace didido {

class FbxQuaternion;

// Four doubles x, y, z, w: points, directions, Euler angles in degrees,
// scalings and matrix rows. Length, dot and cross products and the tolerant
// equality use x, y and z only.
class FbxVector4 {
public:
    FbxVector4() = default;
    FbxVector4(double x, double y, double z, double w = 1.0) : mData{x, y, z, w} {}
    explicit FbxVector4(const double values[4]) : mData{values[0], values[1], values[2], values[3]} {}
    static FbxVector4 FromComponents(double x, double y, double z, double w) { return FbxVector4(x, y, z, w); }
    static FbxVector4 FromDouble4(const double values[4]) { return FbxVector4(values); }
    static FbxVector4 FromDouble3(const double values[3]) { return FbxVector4(values[0], values[1], values[2], 1.0); }
    FbxVector4& AssignDouble3(const double values[3]);
    void Set(double x, double y, double z, double w = 1.0);

    double& operator[](int index) { return mData[index]; }
    const double& operator[](int index) const { return mData[index]; }
    double* Data() { return mData; }
    const double* Data() const { return mData; }

    FbxVector4 AddScalar(double value) const;
    FbxVector4 SubtractScalar(double value) const;
    FbxVector4 Scaled(double value) const;
    FbxVector4 Divided(double value) const;
    FbxVector4& AddScalarInPlace(double value);
    FbxVector4& SubtractScalarInPlace(double value);
    FbxVector4& ScaleInPlace(double value);
    FbxVector4& DivideInPlace(double value);
    FbxVector4 Negated() const;
    FbxVector4 Add(const FbxVector4& other) const;
    FbxVector4 Subtract(const FbxVector4& other) const;
    FbxVector4 MultiplyComponents(const FbxVector4& other) const;
    FbxVector4 DivideComponents(const FbxVector4& other) const;
    FbxVector4& AddInPlace(const FbxVector4& other);
    FbxVector4& SubtractInPlace(const FbxVector4& other);
    FbxVector4& MultiplyComponentsInPlace(const FbxVector4& other);
    FbxVector4& DivideComponentsInPlace(const FbxVector4& other);
    FbxVector4 operator+(const FbxVector4& other) const { return Add(other); }
    FbxVector4 operator-(const FbxVector4& other) const { return Subtract(other); }
    FbxVector4 operator*(double value) const { return Scaled(value); }
    FbxVector4 operator-() const { return Negated(); }

    double DotProduct(const FbxVector4& other) const;
    // w of the result is 1.
    FbxVector4 CrossProduct(const FbxVector4& other) const;
    // Equal when x, y and z each differ by at most 1e-6; w is ignored.
    bool Equals(const FbxVector4& other) const;
    bool NotEquals(const FbxVector4& other) const { return !Equals(other); }
    bool operator==(const FbxVector4& other) const { return Equals(other); }
    bool operator!=(const FbxVector4& other) const { return !Equals(other); }
    // 0 when equal; a tolerance of 0 compares the bytes of x, y and z.
    int Compare(const FbxVector4& other, double tolerance) const;

    double Length() const;
    double LengthSquared() const;
    double Distance(const FbxVector4& other) const;
    // x, y, z scaled to unit length; a zero vector stays zero; w unchanged.
    void Normalize();
    void SetXYZFromQuaternion(const FbxQuaternion& quaternion);
    // Euler XYZ angles of the rotation turning (b - a) into (c - a).
    static bool EulerBetweenDirections(const FbxVector4& a, const FbxVector4& b, const FbxVector4& c,
                                       FbxVector4& out);
    bool IsZero(int size = 4) const;
    void ZeroInvalidComponents();

private:
    double mData[4] = {0.0, 0.0, 0.0, 0.0};
};

} // namespace didido
