#pragma once
// The least-squares plane through a set of points, as normal n and offset d
// (points p on the plane satisfy n . p = d), in double precision.

#include "sculpt/libgeometry/base/VectorTypes.h"

namespace gsk {

void FitPlaneLeastSquares(int nPoints, const Vector3d* pPoints, Vector3d& vNormal, double& fOffset);

} // namespace gsk
