#pragma once
// Small routines the parameterization's sparse solves share: fixing one
// unknown of a symmetric system, the parameterization's debug print and its
// timer slots. Includes the sparse matrix library: keep it to the
// parameterization's own sources.

#include <Eigen/SparseCore>

namespace gsk {

using ParamSparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;

// Makes unknown k of the symmetric system A z = b equal to x: row and column
// k keep only a unit diagonal, b[k] = x, and the known term moves to the
// other equations' right-hand sides. k must lie inside the matrix.
void PinVariable(ParamSparseMatrix& A, Eigen::VectorXd& b, int k, double x);

// printf-style text to the library's debug output ("general" channel at
// level 1 or more). Always 0.
int ParamDebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Timer slots: 0 times a factorization or solve, 5 the ARAP iterations.
constexpr int kParamTimerSlots = 16;
void ParamTimerStart(int slot);
void ParamTimerEnd(int slot);
// Seconds between the slot's last start and end.
double TimerSeconds(int slot);

// Duration of the last cotangent-method solve and of the last ARAP
// factorization, in seconds.
float& ParamCotSolveTime();
float& ParamARAPFactorTime();

} // namespace gsk
