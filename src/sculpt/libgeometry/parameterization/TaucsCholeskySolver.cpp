#include "sculpt/libgeometry/parameterization/TaucsCholeskySolver.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <cholmod.h>

#include <cmath>

namespace gsk {
namespace {
// A CHOLMOD view of the stored lower triangle (no copy).
cholmod_sparse LowerView(TaucsCholeskySolver::Matrix& m)
{
    cholmod_sparse view{};
    view.nrow = std::size_t(m.rows());
    view.ncol = std::size_t(m.cols());
    view.nzmax = std::size_t(m.nonZeros());
    view.p = m.outerIndexPtr();
    view.i = m.innerIndexPtr();
    view.x = m.valuePtr();
    view.stype = -1;
    view.itype = CHOLMOD_INT;
    view.xtype = CHOLMOD_REAL;
    view.dtype = CHOLMOD_DOUBLE;
    view.sorted = 1;
    view.packed = 1;
    return view;
}
} // namespace

TaucsCholeskySolver::TaucsCholeskySolver()
{
    auto* common = new cholmod_common;
    cholmod_start(common);
    common->print = 0; // failures are returned, not printed
    common->supernodal = CHOLMOD_SUPERNODAL;
    m_pCommon = common;
}

TaucsCholeskySolver::~TaucsCholeskySolver()
{
    FreeFactor();
    auto* common = static_cast<cholmod_common*>(m_pCommon);
    cholmod_finish(common);
    delete common;
}

void TaucsCholeskySolver::FreeFactor()
{
    if (m_pFactor) {
        auto* factor = static_cast<cholmod_factor*>(m_pFactor);
        cholmod_free_factor(&factor, static_cast<cholmod_common*>(m_pCommon));
        m_pFactor = nullptr;
    }
}

void TaucsCholeskySolver::SetMatrix(const Matrix& A)
{
    m_bSquare = A.rows() == A.cols();
    if (!m_bSquare)
        lgRaiseDevelError();
    m_lowerMatrix = A.triangularView<Eigen::Lower>();
    m_lowerMatrix.makeCompressed();
    m_bFactored = false;
    FreeFactor();
}

bool TaucsCholeskySolver::Factor()
{
    if (m_bFactored)
        return true;
    FreeFactor();
    if (!m_bSquare || m_lowerMatrix.cols() == 0)
        return false;
    auto* common = static_cast<cholmod_common*>(m_pCommon);
    cholmod_sparse view = LowerView(m_lowerMatrix);
    cholmod_factor* factor = cholmod_analyze(&view, common);
    if (!factor)
        return false;
    m_pFactor = factor;
    const int ok = cholmod_factorize(&view, factor, common);
    if (!ok || common->status != CHOLMOD_OK || factor->minor < factor->n) {
        FreeFactor();
        return false;
    }
    m_bFactored = true;
    return true;
}

bool TaucsCholeskySolver::Solve(const Eigen::VectorXd& b, Eigen::VectorXd& x)
{
    if (!m_bFactored)
        Factor();
    if (!m_bFactored || !m_pFactor || b.size() != m_lowerMatrix.cols())
        return false;
    auto* common = static_cast<cholmod_common*>(m_pCommon);
    cholmod_dense rhs{};
    rhs.nrow = std::size_t(b.size());
    rhs.ncol = 1;
    rhs.nzmax = std::size_t(b.size());
    rhs.d = std::size_t(b.size());
    rhs.x = const_cast<double*>(b.data());
    rhs.xtype = CHOLMOD_REAL;
    rhs.dtype = CHOLMOD_DOUBLE;
    cholmod_dense* solution = cholmod_solve(CHOLMOD_A, static_cast<cholmod_factor*>(m_pFactor), &rhs, common);
    if (!solution)
        return false;
    const double* values = static_cast<const double*>(solution->x);
    x.resize(b.size());
    bool finite = true;
    for (Eigen::Index i = 0; i < b.size(); ++i) {
        x[i] = values[i];
        finite = finite && std::isfinite(values[i]);
    }
    cholmod_free_dense(&solution, common);
    return finite;
}

} // namespace gsk
