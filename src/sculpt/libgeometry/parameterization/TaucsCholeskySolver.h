#pragma once
// Sparse Cholesky (L L^T) solver for symmetric positive definite systems:
// the lower triangle of the matrix is factored once (supernodal, CHOLMOD
// from SuiteSparse) and any number of right-hand sides are then solved with
// the stored factor. A matrix that is not positive definite fails to factor.
// Includes the sparse matrix library: keep it to the parameterization's own
// sources.

#include <Eigen/Core>
#include <Eigen/SparseCore>

namespace gsk {

class TaucsCholeskySolver
{
public:
    using Matrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;

    TaucsCholeskySolver();
    ~TaucsCholeskySolver();
    TaucsCholeskySolver(const TaucsCholeskySolver&) = delete;
    TaucsCholeskySolver& operator=(const TaucsCholeskySolver&) = delete;

    // Keeps the lower triangle of the square matrix A; drops any factor.
    void SetMatrix(const Matrix& A);
    // Factors the matrix unless a factor is held; false when it cannot be
    // factored (not positive definite, not square, no matrix).
    bool Factor();
    // x = A^-1 b with the stored factor (factoring first if needed).
    bool Solve(const Eigen::VectorXd& b, Eigen::VectorXd& x);
    bool IsFactored() const { return m_bFactored; }

private:
    void FreeFactor();

    Matrix m_lowerMatrix;
    bool m_bSquare = true;
    bool m_bFactored = false;
    // CHOLMOD's workspace and factor, opaque here.
    void* m_pCommon = nullptr;
    void* m_pFactor = nullptr;
};

} // namespace gsk
