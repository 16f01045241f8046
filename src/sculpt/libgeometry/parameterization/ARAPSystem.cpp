#include "sculpt/libgeometry/parameterization/ARAPSystem.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/IMesh.h"
#include "sculpt/libgeometry/parameterization/ParameterizationSolveHelpers.h"
#include "sculpt/libgeometry/parameterization/PlanarParameterization.h"

#include <Eigen/SVD>

#include <cmath>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/parameterization/PlanarParameterization";

using Triplet = Eigen::Triplet<double, int>;

// Unit direction and length of an edge; zero for an edge of 1e-12 or less.
Eigen::Vector3d Direction(const Eigen::Vector3d& d, double& length)
{
    length = d.norm();
    if (length > 1e-12)
        return d / length;
    length = 0;
    return Eigen::Vector3d::Zero();
}

// Cotangent of the angle between two unit directions. A degenerate corner
// (zero direction, parallel edges) gives 0, so that the triangle adds
// nothing to the system instead of a non-finite weight.
double UnitCot(const Eigen::Vector3d& p, const Eigen::Vector3d& q)
{
    const double dot = p.dot(q);
    const double cot = dot / std::sqrt(p.squaredNorm() * q.squaredNorm() - dot * dot);
    return std::isfinite(cot) ? cot : 0.0;
}

void BuildRestFrame(const IMesh& mesh, unsigned tID, const std::vector<int>& vertToIndex, ARAPTriangle& T)
{
    const unsigned* tri = mesh.GetTriangle(tID);
    for (int k = 0; k < 3; ++k)
        T.nVtx[k] = vertToIndex[tri[k]];
    Vector3d vTri[3];
    mesh.GetTriVertices(tID, vTri);
    Eigen::Vector3d x[3];
    for (int k = 0; k < 3; ++k)
        x[k] = Eigen::Vector3d(vTri[k].X(), vTri[k].Y(), vTri[k].Z());
    double a = 0, b = 0, c = 0;
    const Eigen::Vector3d d01 = Direction(x[0] - x[1], a);
    const Eigen::Vector3d d12 = Direction(x[1] - x[2], b);
    const Eigen::Vector3d d20 = Direction(x[2] - x[0], c);
    double theta = std::acos((c * c + a * a - b * b) / (2 * a * c));
    if (!std::isfinite(theta))
        theta = 0; // degenerate: a flat frame keeps the right-hand side finite
    const double cx = c * std::cos(theta), cy = c * std::sin(theta);
    T.vEdge[0] = Eigen::Vector2d(cx - a, cy);
    T.vEdge[1] = Eigen::Vector2d(-cx, -cy);
    T.vEdge[2] = Eigen::Vector2d(a, 0);
    T.fCot[0] = UnitCot(-d01, d20);
    T.fCot[1] = UnitCot(d01, -d12);
    T.fCot[2] = UnitCot(d12, -d20);
}

// The current UV edge opposite corner k (from corner k+1 to corner k+2).
Eigen::Vector2d UVEdge(const ARAPSystem& p, const ARAPTriangle& T, int k)
{
    return p.vCurrentUVs[std::size_t(T.nVtx[(k + 2) % 3])] - p.vCurrentUVs[std::size_t(T.nVtx[(k + 1) % 3])];
}
} // namespace

bool ARAP_Setup(ARAPSystem& p)
{
    const IMesh& mesh = *p.pMesh;
    const std::vector<int>& vertToIndex = *p.pVertToIndexMap;
    p.vTriangleFrames.clear();
    p.vTriangleFrames.resize(p.pTriangles->size());
    for (std::size_t i = 0; i < p.pTriangles->size(); ++i)
        BuildRestFrame(mesh, (*p.pTriangles)[i], vertToIndex, p.vTriangleFrames[i]);

    const int n = int(p.pIndexToVertMap->size());
    p.nVertices = std::uint32_t(n);
    const int N = n + int(p.vPointConstraints.size() + p.vFaceConstraints.size());

    std::vector<Triplet> triplets;
    triplets.reserve(p.vTriangleFrames.size() * 9 + (N - n) * 6);
    for (const ARAPTriangle& T : p.vTriangleFrames)
        for (int k = 0; k < 3; ++k) {
            const int o = T.nVtx[k], j1 = T.nVtx[(k + 1) % 3], j2 = T.nVtx[(k + 2) % 3];
            const double c1 = T.fCot[(k + 1) % 3], c2 = T.fCot[(k + 2) % 3];
            triplets.emplace_back(o, o, c2 + c1);
            triplets.emplace_back(o, j1, -c2);
            triplets.emplace_back(o, j2, -c1);
        }
    int nConsRow = n;
    for (ARAPPointConstraint& c : p.vPointConstraints) {
        const int nIndex = vertToIndex[c.nVertexID];
        triplets.emplace_back(nIndex, nConsRow, 1.0);
        triplets.emplace_back(nConsRow, nIndex, 1.0);
        c.nRow = nConsRow++;
    }
    for (ARAPFaceConstraint& c : p.vFaceConstraints) {
        lgASSERT(p.pMesh->IsTriangle(c.tID));
        const unsigned* pTri = mesh.GetTriangle(c.tID);
        for (int j = 0; j < 3; ++j) {
            lgASSERT(pTri[j] < p.pVertToIndexMap->size());
            const int nIndex = vertToIndex[pTri[j]];
            triplets.emplace_back(nIndex, nConsRow, c.fBaryPoint[j]);
            triplets.emplace_back(nConsRow, nIndex, c.fBaryPoint[j]);
        }
        c.nRow = nConsRow++;
    }
    p.L.resize(N, N);
    p.L.setFromTriplets(triplets.begin(), triplets.end());
    p.L.makeCompressed();
    if (PlanarParameterization::check_for_nan_inf(p.L))
        return false;

    ParamTimerStart(0);
    p.solver.analyzePattern(p.L);
    p.solver.factorize(p.L);
    if (p.solver.info() != Eigen::Success)
        return false;
    ParamTimerEnd(0);
    ParamARAPFactorTime() = float(TimerSeconds(0));
    p.RHS.resize(N, 2);
    return true;
}

bool ARAP_GlobalStep(ARAPSystem& p)
{
    p.RHS.setZero();
    for (const ARAPTriangle& T : p.vTriangleFrames)
        for (int k = 0; k < 3; ++k) {
            const Eigen::Vector2d g = T.fCot[k] * (T.rot * T.vEdge[k]);
            const int a = T.nVtx[(k + 1) % 3], b = T.nVtx[(k + 2) % 3];
            p.RHS.row(b) += g.transpose();
            p.RHS.row(a) -= g.transpose();
        }
    for (const ARAPPointConstraint& c : p.vPointConstraints)
        p.RHS.row(c.nRow) = c.vUV.transpose();
    for (const ARAPFaceConstraint& c : p.vFaceConstraints)
        p.RHS.row(c.nRow) = c.vUV.transpose();
    p.Solution = p.solver.solve(p.RHS);
    if (p.solver.info() != Eigen::Success || !p.Solution.allFinite())
        return false;
    for (std::uint32_t i = 0; i < p.nVertices; ++i)
        p.vCurrentUVs[i] = Eigen::Vector2d(p.Solution(i, 0), p.Solution(i, 1));
    return true;
}

void ARAP_LocalStep(ARAPSystem& p)
{
    for (ARAPTriangle& T : p.vTriangleFrames) {
        Eigen::Matrix2d S = Eigen::Matrix2d::Zero();
        for (int k = 0; k < 3; ++k)
            S += T.fCot[k] * T.vEdge[k] * UVEdge(p, T, k).transpose();
        Eigen::JacobiSVD<Eigen::Matrix2d> svd(S, Eigen::ComputeFullU | Eigen::ComputeFullV);
        Eigen::Matrix2d U = svd.matrixU();
        const Eigen::Matrix2d V = svd.matrixV();
        Eigen::Matrix2d rot = V * U.transpose();
        if (rot.determinant() < 0) {
            const Eigen::Vector2d sigma = svd.singularValues();
            const int idx = sigma[1] > sigma[0] ? 0 : 1;
            U.row(idx) *= -1;
            rot = V * U.transpose();
            lgASSERT(rot.determinant() >= 0);
        }
        T.rot = rot;
    }
}

double ARAP_Energy(const ARAPSystem& p)
{
    double E = 0;
    for (const ARAPTriangle& T : p.vTriangleFrames)
        for (int k = 0; k < 3; ++k) {
            const double l = (UVEdge(p, T, k) - T.rot * T.vEdge[k]).norm();
            E += l * T.fCot[k] * l;
        }
    return E;
}

} // namespace gsk
