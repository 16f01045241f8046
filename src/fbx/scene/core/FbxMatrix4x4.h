#pragma once

#include "fbx/core/math/FbxVector4.h"

namespace didido {

class FbxAffineMatrix;
class FbxQuaternion;

// General 4x4 double matrix in the row-vector convention (translation in
// row 3); a new matrix is the identity.
class FbxMatrix4x4 {
public:
    FbxMatrix4x4();
    explicit FbxMatrix4x4(const FbxAffineMatrix& matrix);
    static FbxMatrix4x4 Construct() { return FbxMatrix4x4(); }
    static FbxMatrix4x4 FromAffineMatrix(const FbxAffineMatrix& matrix) { return FbxMatrix4x4(matrix); }
    static FbxMatrix4x4 FromTRS(const FbxVector4& translation, const FbxVector4& rotation, const FbxVector4& scaling);
    static FbxMatrix4x4 FromTQS(const FbxVector4& translation, const FbxQuaternion& rotation,
                                const FbxVector4& scaling);
    static FbxMatrix4x4 FromElements(const double elements[16]);
    void SetTRS(const FbxVector4& translation, const FbxVector4& rotation, const FbxVector4& scaling);
    void SetTQS(const FbxVector4& translation, const FbxQuaternion& rotation, const FbxVector4& scaling);

    double Get(int row, int column) const { return mRows[row][column]; }
    void Set(int row, int column, double value) { mRows[row][column] = value; }
    FbxVector4 GetRow(int index) const { return mRows[index]; }
    void SetRow(int index, const FbxVector4& row) { mRows[index] = row; }
    FbxVector4 GetColumn(int index) const;
    void SetColumn(int index, const FbxVector4& column);
    double* Data() { return mRows[0].Data(); }
    const double* ConstData() const { return mRows[0].Data(); }
    FbxVector4& operator[](int row) { return mRows[row]; }
    const FbxVector4& operator[](int row) const { return mRows[row]; }
    void SetIdentity();

    FbxMatrix4x4 Negated() const;
    FbxMatrix4x4 Add(const FbxMatrix4x4& other) const;
    FbxMatrix4x4 Subtract(const FbxMatrix4x4& other) const;
    FbxMatrix4x4& AddInPlace(const FbxMatrix4x4& other);
    FbxMatrix4x4& SubtractInPlace(const FbxMatrix4x4& other);
    FbxMatrix4x4 MultiplyScalar(double value) const;
    FbxMatrix4x4& MultiplyScalarInPlace(double value);
    // This matrix times other: other applies first.
    FbxMatrix4x4 Multiply(const FbxMatrix4x4& other) const;
    FbxMatrix4x4& MultiplyInPlace(const FbxMatrix4x4& other);
    FbxMatrix4x4 Transpose() const;
    // The identity when singular (see IsInvertible).
    FbxMatrix4x4 Inverse() const;
    bool IsInvertible() const;
    double Determinant3x3() const;
    FbxVector4 MultNormalize(const FbxVector4& point) const;
    void Decompose(FbxVector4& translation, FbxMatrix4x4& rotation, FbxVector4& shearing, FbxVector4& scaling,
                   double& sign) const;
    void DecomposeToQuaternion(FbxVector4& translation, FbxQuaternion& rotation, FbxVector4& shearing,
                               FbxVector4& scaling, double& sign) const;
    void DecomposeToEuler(FbxVector4& translation, FbxVector4& rotation, FbxVector4& shearing, FbxVector4& scaling,
                          double& sign) const;
    void SetLookToLeftHanded(const FbxVector4& eye, const FbxVector4& direction, const FbxVector4& up);
    void SetLookToRightHanded(const FbxVector4& eye, const FbxVector4& direction, const FbxVector4& up);
    void SetLookAtLeftHanded(const FbxVector4& eye, const FbxVector4& target, const FbxVector4& up);
    void SetLookAtRightHanded(const FbxVector4& eye, const FbxVector4& target, const FbxVector4& up);

    bool Equals(const FbxMatrix4x4& other) const;
    bool NotEquals(const FbxMatrix4x4& other) const { return !Equals(other); }
    bool EqualsAffine(const FbxAffineMatrix& other) const;
    bool NotEqualsAffine(const FbxAffineMatrix& other) const { return !EqualsAffine(other); }
    // 0 when every element differs by at most the threshold.
    int Compare(FbxMatrix4x4 other, double threshold) const;
    int CompareAffine(const FbxAffineMatrix& other, double threshold) const;
    int CompareWithin(const FbxMatrix4x4& other, double threshold) const { return Compare(other, threshold); }

private:
    FbxVector4 mRows[4];
};

} // namespace didido
