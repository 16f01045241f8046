#pragma once
// Discrete curvature and mass properties of the mesh utilities that
// MeshUtils.h does not declare. The mixed area and the mean-curvature terms
// follow M. Meyer, M. Desbrun, P. Schroeder and A. H. Barr, "Discrete
// Differential-Geometry Operators for Triangulated 2-Manifolds" (2003); the
// mass properties D. Eberly, "Polyhedral Mass Properties (Revisited)" (2002).

#include "sculpt/libgeometry/base/MatrixTypes.h"
#include "sculpt/libgeometry/base/VectorTypes.h"

namespace gsk {
class VFTriangleMesh;
class VertexTransform;
} // namespace gsk

namespace MeshUtils {

// Half the length of the mean-curvature vector, with the mixed area scaled
// by fAreaScale; with bSigned negative when the vertex normal does not point
// along the curvature vector.
double GetMeanCurvature(const gsk::VFTriangleMesh& mesh, unsigned vID, bool bSigned, double dAreaScale);
// Sum of the cotangent terms over twice the mixed area; +inf in every
// component when the mixed area is exactly 0.
gsk::Vector3f GetMeanCurvatureNormal(const gsk::VFTriangleMesh& mesh, unsigned vID);
// Sum of the 2D areas of the triangles of UV set nUVSet (triangles without
// three UVs there add nothing; a missing set gives 0).
double GetUVArea(const gsk::VFTriangleMesh& mesh, unsigned nUVSet);
// Volume (the mass at unit density), centre of mass and inertia tensor about
// that centre of a closed mesh, every position mapped by the transform
// first. Reversed winding gives a negative mass.
void GetMassProperties(const gsk::VFTriangleMesh& mesh, const gsk::VertexTransform& transform, double& dMass,
                       gsk::Vector3d& vCenter, Wm4::Matrix3d& mInertia);

} // namespace MeshUtils
