#pragma once

#include "fbx/core/math/FbxVector4.h"

namespace didido {

class FbxQuaternion;

// 4x4 double matrix restricted to affine transforms. Points are row vectors
// on the left, rows 0-2 are the images of the axes, row 3 the translation;
// A x B applies B first. Angles are degrees, Euler XYZ turns about X first.
// Rotation orders 0-5: XYZ, XZY, YZX, YXZ, ZXY, ZYX (others count as 0).
class FbxAffineMatrix {
public:
    FbxAffineMatrix();
    FbxAffineMatrix(const FbxVector4& translation, const FbxVector4& rotation, const FbxVector4& scaling);
    static FbxAffineMatrix FromTRS(const FbxVector4& translation, const FbxVector4& rotation,
                                   const FbxVector4& scaling);
    static FbxAffineMatrix FromTQS(const FbxVector4& translation, const FbxQuaternion& rotation,
                                   const FbxVector4& scaling);

    FbxVector4 GetT() const;
    FbxVector4 GetR() const;
    FbxQuaternion GetQ() const;
    FbxVector4 GetS() const;
    FbxVector4 GetRow(int index) const;
    FbxVector4 GetColumn(int index) const;
    double Get(int row, int column) const { return mRows[row][column]; }
    double& operator()(int row, int column) { return mRows[row][column]; }
    const FbxVector4& operator[](int row) const { return mRows[row]; }
    FbxVector4& operator[](int row) { return mRows[row]; }
    double* Data() { return mRows[0].Data(); }
    const double* Data() const { return mRows[0].Data(); }

    void SetRow(int index, const FbxVector4& row);
    void SetTOnly(const FbxVector4& translation);
    void SetIdentity();
    void SetT(const FbxVector4& translation);
    void SetR(const FbxVector4& rotation);
    void SetQ(const FbxQuaternion& rotation);
    void SetS(const FbxVector4& scaling);
    void SetTRS(const FbxVector4& translation, const FbxVector4& rotation, const FbxVector4& scaling);
    void SetTQS(const FbxVector4& translation, const FbxQuaternion& rotation, const FbxVector4& scaling);
    void SetROnly(const FbxVector4& rotation);
    void SetQOnly(const FbxQuaternion& rotation);
    FbxVector4 GetROnly() const;
    FbxQuaternion GetQOnly() const;
    // Angles in sequence order: component 0 about the order's first axis.
    void SetROrdered(const FbxVector4& angles, int order);
    FbxVector4 GetROrdered(int order) const;

    FbxVector4 MultT(const FbxVector4& point) const;
    FbxVector4 MultR(const FbxVector4& rotation) const;
    FbxVector4 MultS(const FbxVector4& scaling) const;
    FbxQuaternion MultQ(const FbxQuaternion& rotation) const;
    FbxAffineMatrix Multiply(const FbxAffineMatrix& other) const;
    FbxAffineMatrix& MultiplyInPlace(const FbxAffineMatrix& other);
    FbxAffineMatrix operator*(const FbxAffineMatrix& other) const { return Multiply(other); }
    FbxAffineMatrix ScaledBy(double value) const;
    FbxAffineMatrix DividedBy(double value) const;
    FbxAffineMatrix& ScaleInPlace(double value);
    FbxAffineMatrix& DivideInPlace(double value);
    FbxAffineMatrix Negated() const;
    FbxAffineMatrix Transpose() const;
    // The identity when the matrix is singular (see IsInvertible).
    FbxAffineMatrix Inverse() const;
    bool IsInvertible() const;
    double Determinant() const;
    bool IsRightHanded() const;
    FbxAffineMatrix Slerp(const FbxAffineMatrix& other, double t) const;
    void ScaleRows(const FbxVector4& scaling);

    // Equal when all 16 elements differ by at most 1e-6.
    bool Equals(const FbxAffineMatrix& other) const;
    bool NotEquals(const FbxAffineMatrix& other) const { return !Equals(other); }
    bool operator==(const FbxAffineMatrix& other) const { return Equals(other); }
    bool operator!=(const FbxAffineMatrix& other) const { return !Equals(other); }
    int Compare(const FbxAffineMatrix& other, double tolerance) const;
    bool IsIdentity(double tolerance = 1e-6) const;

private:
    FbxVector4 mRows[4];
};

} // namespace didido
