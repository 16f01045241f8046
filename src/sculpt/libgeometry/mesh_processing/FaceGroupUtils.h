#pragma once
// Face-group edits of whole meshes: setting groups, one group per connected
// piece, and carrying the groups of one surface over to another.

#include <cstdint>
#include <vector>

namespace gsk {
class GSurface;
class VFTriangleMesh;
} // namespace gsk

namespace FaceGroupUtils {

// The IDs are not validated.
void SetGroupID(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, std::uint32_t nGroup);
void SetAllGroupIDs(gsk::VFTriangleMesh& mesh, std::uint32_t nGroup);
// A new group for every connected piece; the new groups are appended.
void AssignComponentGroups(gsk::VFTriangleMesh& mesh, std::vector<std::uint32_t>& vNewGroups);
// Re-groups the target's triangles after the groups of the source's nearest
// triangles, within a distance and an angle (radians). The source's octree
// must be up to date.
void TransferGroups(gsk::GSurface& source, gsk::GSurface& target, float fMaxDistance, float fMaxAngle);

} // namespace FaceGroupUtils
