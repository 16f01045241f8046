#pragma once
// The steps every brush operation shares: filling the stamp region, the
// changed bounds, target attraction, the modified list, and the vector rules
// (weighted average normal, safe normalisation, smoothing targets).

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libmeshtools/Brushes/BrushParameters.h"

#include <boost/shared_ptr.hpp>

namespace gsk {
class MeshRefinement;
class ProjectedBounds;
class ScalarStamp3D;
class VFTriangleMesh;
} // namespace gsk

namespace px {
struct BrushTarget;
struct StampRegion;
class VertexOverlay;
} // namespace px

namespace gsk::brush {

// Vectors not longer than this count as zero.
constexpr float kZeroLength = 1e-6f;

// The unit vector along v, or zero when v is not longer than 1e-6.
Vector3f SafeNormalized(const Vector3f& v);

// -1 with invert set, else +1.
inline float InvertSign(const px::BrushParameters& parameters) { return parameters.invert ? -1.0f : 1.0f; }

// Fills the region from the stamp and adds its unskipped vertices to the
// bounds (when given).
void BeginApplication(const VFTriangleMesh& mesh, px::StampRegion& region, const px::BrushParameters& parameters,
                      const boost::shared_ptr<ScalarStamp3D>& pStamp, ProjectedBounds* pBounds);

// Target attraction (when the target has a surface and a strength, and
// bAttract), the moved vertices into the bounds, and the modified list.
void FinishApplication(const px::BrushTarget* pTarget, VFTriangleMesh& mesh, px::StampRegion& region,
                       const boost::shared_ptr<ScalarStamp3D>& pStamp, ProjectedBounds* pBounds, bool bAttract);

// The current mesh positions of the unskipped region vertices.
void AddUnskippedToBounds(ProjectedBounds& bounds, const VFTriangleMesh& mesh, const px::StampRegion& region);
void AddUnskippedToBounds(ProjectedBounds& bounds, const px::VertexOverlay& overlay, const px::StampRegion& region);

// Appends every unskipped region vertex, in region order.
void CollectModified(px::StampRegion& region);

// Sum of weight times stored normal over every region vertex, skipped ones
// included, normalised (zero when it cancels out).
Vector3f WeightedAverageNormal(const VFTriangleMesh& mesh, const px::StampRegion& region);

// The smoothing target of region vertex i: the centroid of its boundary
// neighbours when its boundary bit is set, else of its one-ring. A vertex
// without neighbours (or a target that is not finite) is its own target.
Vector3f SmoothingTarget(const VFTriangleMesh& mesh, const px::StampRegion& region, std::size_t i);
Vector3f MeanValueSmoothingTarget(const VFTriangleMesh& mesh, const px::StampRegion& region, std::size_t i);

Vector3f MeshPosition(const VFTriangleMesh& mesh, unsigned nVertex);

// maxEdge = r * k * (1.5 - refine), minEdge = maxEdge * 0.5 * reduce.
void SetEdgeLengthRangeFromRadius(MeshRefinement& refinement, const px::BrushParameters& parameters, float fRadius,
                                  float k);

} // namespace gsk::brush
