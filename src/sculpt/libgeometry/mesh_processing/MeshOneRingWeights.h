#pragma once
// One-ring weights and smoothing targets of the mesh utilities that
// MeshUtils.h does not declare. Mean-value weights follow M. S. Floater,
// "Mean value coordinates" (2003).

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <vector>

namespace gsk {
class VFTriangleMesh;
} // namespace gsk

namespace MeshUtils {

// Mean-value weights over the neighbours, computed in double; neighbours
// closer than 1e-5 weigh 0, and when the weights sum to less than 1e-4 all
// become 1 (normalised: 1/n).
void GetMeanValueWeights(const gsk::VFTriangleMesh& mesh, unsigned vID, const std::vector<unsigned>& vNeighbours,
                         std::vector<float>& vWeights, bool bNormalize);
// Sum of the normalised cotangent weights times the neighbour positions;
// (0, 0, 0) without neighbours.
gsk::Vector3f GetCotanCentroid(const gsk::VFTriangleMesh& mesh, unsigned vID);
// Sum of weights[i] * (p(neighbours[i]) - p(vID)).
gsk::Vector3f GetWeightedUmbrella(const gsk::VFTriangleMesh& mesh, unsigned vID,
                                  const std::vector<unsigned>& vNeighbours, const std::vector<float>& vWeights);
// Every used vertex, in ascending ID order, takes the normalised mean of its
// neighbours' normals at once, so later vertices see replaced normals.
void RecomputeAllNormals(gsk::VFTriangleMesh& mesh);

} // namespace MeshUtils
