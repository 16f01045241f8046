#pragma once
// Face-group edits of whole meshes: setting groups, one group per connected
// piece, and carrying the groups of one surface over to another.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace gsk {
class BitSet;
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

// ---- queries: walks visit the used triangles in ascending ID order and
// append to their outputs ----

void GetGroupTriangles(const gsk::VFTriangleMesh& mesh, unsigned nGroup, std::vector<unsigned>& vTriangles);
void GetTrianglesInGroups(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& groups,
                          std::vector<unsigned>& vTriangles);
// Triangles whose group and second ID both equal the pair.
void GetTrianglesWithIDPair(const gsk::VFTriangleMesh& mesh, const std::pair<unsigned, unsigned>& ids,
                            std::vector<unsigned>& vTriangles);
// One bit per triangle ID, set where the group (bGroup) or the second ID
// equals the ID.
void MarkTrianglesWithID(const gsk::VFTriangleMesh& mesh, unsigned nID, bool bGroup, gsk::BitSet& bits);
// The triangles reached from the seed through neighbours of the same group.
void GetConnectedGroupTriangles(gsk::VFTriangleMesh& mesh, unsigned tSeed, std::vector<unsigned>& vTriangles);
void GetGroupIDs(const gsk::VFTriangleMesh& mesh, std::set<unsigned>& groups);
// Distinct, ascending.
void GetGroupIDs(const gsk::VFTriangleMesh& mesh, std::vector<unsigned>& vGroups);
// Invalid triangle IDs are skipped.
void GetGroupIDsOfTriangles(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                            std::vector<unsigned>& vGroups);
void GetGroupIDsOfTriangles(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                            std::set<unsigned>& groups);
bool HasGroupBoundaries(const gsk::VFTriangleMesh& mesh);
// The group of the surface triangle nearest to the three points' centroid;
// InvalidID when there is none.
unsigned FindGroupAtTriangle(gsk::GSurface& surface, const gsk::Vector3f& a, const gsk::Vector3f& b,
                             const gsk::Vector3f& c);
// Also raises the mesh's group bound to at least the group plus 1.
void SetGroup(gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vTriangles, unsigned nGroup);

} // namespace FaceGroupUtils
