#include "sculpt/libgeometry/parameterization/ParameterizationSolveHelpers.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/parameterization/PlanarParameterization.h"

#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/parameterization/PlanarParameterization";

// Thread-local, so that parameterizations on different threads keep their
// own timings and messages.
thread_local std::chrono::steady_clock::time_point s_TimerStart[kParamTimerSlots];
thread_local std::chrono::steady_clock::time_point s_TimerEnd[kParamTimerSlots];
thread_local float s_fCotSolveTime = 0;
thread_local float s_fARAPFactorTime = 0;

// The stored entry at (row, col), or null; the column's last entry is tried
// first, then its sorted rows are searched by halving.
double* FindEntry(ParamSparseMatrix& A, int row, int col)
{
    int* inner = A.innerIndexPtr();
    double* values = A.valuePtr();
    const int begin = A.outerIndexPtr()[col];
    const int end = A.isCompressed() ? A.outerIndexPtr()[col + 1] : begin + A.innerNonZeroPtr()[col];
    if (begin == end)
        return nullptr;
    if (inner[end - 1] == row)
        return &values[end - 1];
    int lo = begin, hi = end - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (inner[mid] < row)
            lo = mid + 1;
        else
            hi = mid;
    }
    return inner[lo] == row ? &values[lo] : nullptr;
}
} // namespace

void PinVariable(ParamSparseMatrix& A, Eigen::VectorXd& b, int k, double x)
{
    const int cols = int(A.cols());
    for (int c = 0; c < cols; ++c)
        if (double* entry = FindEntry(A, k, c); entry && !(*entry == 0))
            *entry = 0;
    for (ParamSparseMatrix::InnerIterator it(A, k); it; ++it)
        if (!(it.value() == 0)) {
            b[it.row()] -= it.value() * x;
            it.valueRef() = 0;
        }
    A.coeffRef(k, k) = 1;
    b[k] = x;
}

bool PlanarParameterization::check_for_nan_inf(const SparseMatrixd& m)
{
    for (int c = 0; c < m.outerSize(); ++c)
        for (SparseMatrixd::InnerIterator it(m, c); it; ++it)
            if (!std::isfinite(it.value())) {
                ParamDebugPrint("[PlanarParameterization::check_for_nan_inf] found %f at (%d%d)\n", it.value(),
                                int(it.row()), c);
                lgASSERT(false);
                return true;
            }
    return false;
}

int ParamDebugPrint(const char* format, ...)
{
    thread_local char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    DebugPrintf("%s", buffer);
    return 0;
}

void ParamTimerStart(int slot)
{
    s_TimerStart[slot] = std::chrono::steady_clock::now();
}

void ParamTimerEnd(int slot)
{
    s_TimerEnd[slot] = std::chrono::steady_clock::now();
}

double TimerSeconds(int slot)
{
    return std::chrono::duration<double>(s_TimerEnd[slot] - s_TimerStart[slot]).count();
}

float& ParamCotSolveTime()
{
    return s_fCotSolveTime;
}

float& ParamARAPFactorTime()
{
    return s_fARAPFactorTime;
}

} // namespace gsk
