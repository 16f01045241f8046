#pragma once

#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/IClone.h"

namespace Kpx::Objects {

// The graphics system's single-precision matrix, elements in mat4 order
// (element 4i + j is row i, column j; points are row vectors, p' = p·M).
// Row and column numbers of the element accessors count from 1.
class ADevMatrix : public IClone {
public:
    ADevMatrix() { SetIdentity(); }
    explicit ADevMatrix(const mat4<float>& m) : mMatrix(m) {}

    ADevMatrix* Clone() const override { return new ADevMatrix(*this); }

    void SetIdentity()
    {
        mMatrix = mat4<float>{};
        mMatrix[0] = mMatrix[5] = mMatrix[10] = mMatrix[15] = 1.0f;
    }

    const mat4<float>& Matrix() const { return mMatrix; }
    mat4<float>& Matrix() { return mMatrix; }
    float& operator[](int i) { return mMatrix[i]; }
    float operator[](int i) const { return mMatrix[i]; }
    float Element(int row, int column) const { return mMatrix[4 * (row - 1) + (column - 1)]; }
    void SetElement(int row, int column, float value) { mMatrix[4 * (row - 1) + (column - 1)] = value; }

    void M21(float v) { mMatrix[4] = v; }
    void M31(float v) { mMatrix[8] = v; }
    void M32(float v) { mMatrix[9] = v; }
    float M21() const { return mMatrix[4]; }
    float M31() const { return mMatrix[8]; }
    float M32() const { return mMatrix[9]; }

    // a·b: element 4i + j is the sum over k of a(4i + k)·b(4k + j).
    static ADevMatrix Multiply(const ADevMatrix& a, const ADevMatrix& b)
    {
        ADevMatrix r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += a.mMatrix[4 * i + k] * b.mMatrix[4 * k + j];
                r.mMatrix[4 * i + j] = sum;
            }
        return r;
    }
    void SetMultiply(const ADevMatrix& a, const ADevMatrix& b) { *this = Multiply(a, b); }

private:
    mat4<float> mMatrix;
};

} // namespace Kpx::Objects
