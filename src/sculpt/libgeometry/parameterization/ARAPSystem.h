#pragma once
// The as-rigid-as-possible flattening's work data and steps: every triangle
// keeps its rest shape (in its own plane) up to a rotation; the local step
// fits one rotation per triangle, the global step solves all UVs at once
// with the factored cotangent Laplacian. Point and face constraints are met
// exactly through Lagrange-multiplier rows, which makes the matrix symmetric
// but indefinite, so it is factored by a sparse LU. Includes the matrix
// library: keep it to the parameterization's own sources.

#include <Eigen/Core>
#include <Eigen/LU>
#include <Eigen/SparseCore>
#include <Eigen/SparseLU>

#include <cstdint>
#include <vector>

namespace gsk {

class IMesh;

struct ARAPPointConstraint
{
    std::uint32_t nVertexID = 0;
    Eigen::Vector2d vUV = Eigen::Vector2d::Zero();
    std::int32_t nRow = -1;
};

struct ARAPFaceConstraint
{
    std::uint32_t tID = 0;
    double fBaryPoint[3] = {0, 0, 0};
    Eigen::Vector2d vUV = Eigen::Vector2d::Zero();
    std::int32_t nRow = -1;
};

struct ARAPTriangle
{
    std::int32_t nVtx[3] = {0, 0, 0};
    // Cotangent of the rest angle at corner k.
    double fCot[3] = {0, 0, 0};
    // Rest edge opposite corner k, from corner k+1 to corner k+2, in the
    // triangle's own planar frame.
    Eigen::Vector2d vEdge[3];
    Eigen::Matrix2d rot = Eigen::Matrix2d::Identity();
};

struct ARAPSystem
{
    using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;

    const IMesh* pMesh = nullptr;
    std::uint32_t nVertices = 0;
    const std::vector<unsigned>* pTriangles = nullptr;
    const std::vector<int>* pVertToIndexMap = nullptr;
    const std::vector<unsigned>* pIndexToVertMap = nullptr;
    std::vector<ARAPPointConstraint> vPointConstraints;
    std::vector<ARAPFaceConstraint> vFaceConstraints;
    std::vector<ARAPTriangle> vTriangleFrames;
    std::vector<Eigen::Vector2d> vCurrentUVs;
    Eigen::MatrixXd RHS;
    Eigen::MatrixXd Solution;
    SparseMatrix L;
    Eigen::SparseLU<SparseMatrix> solver;
};

// Rest frames, constraint rows, assembly and factorization of L; false when
// the factorization fails or L holds a non-finite entry.
bool ARAP_Setup(ARAPSystem& p);
// One global solve from the current rotations; false when the solve fails
// or gives a non-finite UV (vCurrentUVs is then left as it was).
bool ARAP_GlobalStep(ARAPSystem& p);
// Refits every triangle's rotation to the current UVs.
void ARAP_LocalStep(ARAPSystem& p);
double ARAP_Energy(const ARAPSystem& p);

} // namespace gsk
