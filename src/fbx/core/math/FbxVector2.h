#pragma once

namespace didido {

// Two doubles, texture coordinates above all. A new vector is (0, 0).
class FbxVector2 {
public:
    FbxVector2() = default;
    FbxVector2(double x, double y) : mData{x, y} {}
    static FbxVector2 FromComponents(double x, double y) { return FbxVector2(x, y); }
    void Set(double x, double y)
    {
        mData[0] = x;
        mData[1] = y;
    }

    double& operator[](int index) { return mData[index]; }
    const double& operator[](int index) const { return mData[index]; }
    double* Data() { return mData; }
    const double* Data() const { return mData; }

    // Exact comparison: NaN is unequal to everything.
    bool NotEquals(const FbxVector2& other) const;
    bool Equals(const FbxVector2& other) const;
    bool operator==(const FbxVector2& other) const { return Equals(other); }
    bool operator!=(const FbxVector2& other) const { return NotEquals(other); }

    FbxVector2 AddScalar(double value) const;
    FbxVector2 SubtractScalar(double value) const;
    FbxVector2 Scaled(double value) const;
    FbxVector2 Divided(double value) const;
    FbxVector2 Negated() const;
    FbxVector2 Add(const FbxVector2& other) const;
    FbxVector2 Subtract(const FbxVector2& other) const;
    FbxVector2 MultiplyComponents(const FbxVector2& other) const;
    FbxVector2 DivideComponents(const FbxVector2& other) const;
    double DotProduct(const FbxVector2& other) const;
    double Length() const;
    double SquareLength() const;
    double Distance(const FbxVector2& other) const;
    // Returns the former length; a zero vector stays zero.
    double Normalize();
    bool IsZero(int size = 2) const;
    void ZeroInvalidComponents();

private:
    double mData[2] = {0.0, 0.0};
};

} // namespace didido
