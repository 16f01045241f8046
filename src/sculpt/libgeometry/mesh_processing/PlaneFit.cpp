// The plane through the centroid whose normal is the direction of least
// spread of the points: the eigenvector of the smallest eigenvalue of their
// covariance matrix.

#include "sculpt/libgeometry/mesh_processing/PlaneFit.h"

#include <Eigen/Eigenvalues>

namespace gsk {

void FitPlaneLeastSquares(int nPoints, const Vector3d* pPoints, Vector3d& vNormal, double& fOffset)
{
    if (nPoints <= 0 || pPoints == nullptr) {
        vNormal = Vector3d(0, 0, 1);
        fOffset = 0;
        return;
    }
    Vector3d vCentroid(0, 0, 0);
    for (int i = 0; i < nPoints; ++i)
        vCentroid += pPoints[i];
    vCentroid = vCentroid / double(nPoints);
    Eigen::Matrix3d covariance = Eigen::Matrix3d::Zero();
    for (int i = 0; i < nPoints; ++i) {
        const Vector3d d = pPoints[i] - vCentroid;
        const Eigen::Vector3d e(d.X(), d.Y(), d.Z());
        covariance += e * e.transpose();
    }
    // Eigenvalues come in increasing order.
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver(covariance);
    const Eigen::Vector3d n = solver.eigenvectors().col(0).normalized();
    vNormal = Vector3d(n.x(), n.y(), n.z());
    fOffset = vNormal.Dot(vCentroid);
}

} // namespace gsk
