#pragma once

namespace Morvik::Objects {

// A plain 2×2 holder with a determinant (instances float and double).
template <class T>
class Matrix2 {
public:
    T e0, e1, e2, e3;

    Matrix2(T a0, T a1, T a2, T a3) : e0(a0), e1(a1), e2(a2), e3(a3) {}
    Matrix2(const Matrix2&) = default;
    Matrix2& operator=(const Matrix2&) = default;
    Matrix2& operator=(Matrix2&&) = default;

    T getDeterminant() const { return e0 * e3 - e1 * e2; }
};

} // namespace Morvik::Objects
