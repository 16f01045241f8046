#pragma once

#include "platform/kpx/Kpx/Objects/ADevMatrix.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"

namespace Kpx::Objects {

// A reference-counted matrix that several nodes and contexts can share.
// A new shared matrix is the identity unless built from a matrix.
class SharedMatrix : public ARefCounted {
public:
    SharedMatrix() = default;
    explicit SharedMatrix(const ADevMatrix& m) : mMatrix(m) {}
    SharedMatrix(const SharedMatrix& o) : ARefCounted(), mMatrix(o.mMatrix) {}

    const mat4<float>& Matrix() const { return mMatrix.Matrix(); }
    const ADevMatrix& DevMatrix() const { return mMatrix; }
    void SetMatrix(const ADevMatrix& m) { mMatrix = m; }
    void SetMultiply(const ADevMatrix& a, const ADevMatrix& b) { mMatrix.SetMultiply(a, b); }
    bool IsZero() const { return mMatrix.IsZero(); }
    bool IsIdentity() const { return mMatrix.IsIdentity(); }
    float Element(int row, int column) const { return mMatrix.Element(row, column); }

#define KPX_SHARED_MATRIX_ELEMENT(r, c) \
    float M##r##c() const { return mMatrix.M##r##c(); }
    KPX_SHARED_MATRIX_ELEMENT(1, 1) KPX_SHARED_MATRIX_ELEMENT(1, 2) KPX_SHARED_MATRIX_ELEMENT(1, 3) KPX_SHARED_MATRIX_ELEMENT(1, 4)
    KPX_SHARED_MATRIX_ELEMENT(2, 1) KPX_SHARED_MATRIX_ELEMENT(2, 2) KPX_SHARED_MATRIX_ELEMENT(2, 3) KPX_SHARED_MATRIX_ELEMENT(2, 4)
    KPX_SHARED_MATRIX_ELEMENT(3, 1) KPX_SHARED_MATRIX_ELEMENT(3, 2) KPX_SHARED_MATRIX_ELEMENT(3, 3) KPX_SHARED_MATRIX_ELEMENT(3, 4)
    KPX_SHARED_MATRIX_ELEMENT(4, 1) KPX_SHARED_MATRIX_ELEMENT(4, 2) KPX_SHARED_MATRIX_ELEMENT(4, 3) KPX_SHARED_MATRIX_ELEMENT(4, 4)
#undef KPX_SHARED_MATRIX_ELEMENT

private:
    ADevMatrix mMatrix;
};

} // namespace Kpx::Objects
