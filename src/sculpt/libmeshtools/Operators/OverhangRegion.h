#pragma once
// The geometric half of the overhang search: where the ground lies under a
// mesh for a build direction, and which triangles face down steeply enough,
// above that ground, to need supports.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <set>
#include <vector>

namespace gsk {

class VFTriangleMesh;

// The ground under a mesh: the bounds of its used vertices, the lower of the
// two bounds corners' heights along up, and the point of the ground plane
// below the bounds' centre, lowered further by the offset (scene units).
struct OverhangGround {
    Box3f Bounds{};
    float fLowest = 0;
    Vector3f vGroundPoint{0, 0, 0};
};
OverhangGround ComputeOverhangGround(const VFTriangleMesh& mesh, const Vector3f& vUp, float fSceneOffset);

// The largest of the box's three extents; 0 when all are negative (an
// empty box).
float LargestExtent(const Box3f& box);

// Triangles that face down within the cone of cosine fCosTolerance around
// -vUp and lie wholly above the height fThreshold, plus the triangles around
// vertices whose unit normals face that way above the threshold; triangles
// of the support groups never count. The region is grown by one vertex ring
// and returned in ascending ID order.
std::vector<unsigned> FindOverhangRegion(const VFTriangleMesh& mesh, const Vector3f& vUp, float fCosTolerance,
                                         float fThreshold, const std::set<unsigned>& supportGroups);

} // namespace gsk
