#pragma once
// Whole-mesh edits of the mesh utilities that MeshUtils.h does not declare:
// loop-length scaling, matrix maps, UV scaling, flattening onto the UV
// layout, orientation flips, face-group rewrites and colours, and small
// triangle helpers. Vertices are visited in ascending ID order.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gsk {
class VFTriangleMesh;
} // namespace gsk

namespace MeshUtils {

// Uniform scale about the origin that gives the closed loop the length.
void ScaleToLoopLength(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, float fLength);
// p = centre + M (p - centre), n = M n (not normalised); M row by row.
void ApplyMatrix(gsk::VFTriangleMesh& mesh, const float m[9], const gsk::Vector3f& vCenter);
// UVs of set nUVSet: (uv - centre) * scale + centre, per axis.
void ScaleUVs(gsk::VFTriangleMesh& mesh, unsigned nUVSet, const gsk::Vector2f& vScale, const gsk::Vector2f& vCenter);
// Every used vertex moves to its UV laid into the two given axes (the other
// coordinate 0): the vertex's own UV with bUseVertexUV, else its UV of set
// 0, or (-1, -1) without one. The old positions and normals go to the
// optional arrays (indexed by vertex ID); the normal becomes *pNormal when
// given.
void FlattenToUV(gsk::VFTriangleMesh& mesh, const gsk::Vector3f* pNormal, const std::array<int, 2>& axes,
                 std::vector<gsk::Vector3f>* pSavedPositions, std::vector<gsk::Vector3f>* pSavedNormals,
                 bool bUseVertexUV);
// Every used triangle (a, b, c) becomes (b, a, c); normals are kept.
void FlipOrientation(gsk::VFTriangleMesh& mesh);
// Every used triangle into the group; the group bound rises to group + 1.
void SetAllGroups(gsk::VFTriangleMesh& mesh, std::uint32_t nGroup);
// Adds the delta to every used triangle's group (unsigned arithmetic).
void OffsetGroups(gsk::VFTriangleMesh& mesh, std::uint32_t nDelta);
// (1, 0.7, 0.7, 1) for InvalidID, white for group 0, else a palette colour.
gsk::Color4f GetGroupColor(std::uint32_t nGroup);
// The two vertices of the triangle other than v, in index order; false when
// v is not one of them.
bool GetOtherVertices(const unsigned vTriangle[3], unsigned v, unsigned& a, unsigned& b);
// The same in winding order.
bool GetOtherVerticesOriented(const unsigned vTriangle[3], unsigned v, unsigned& a, unsigned& b);

} // namespace MeshUtils

namespace gsk {
// The double normalising rule: a length of 1e-12 or less gives the zero
// vector and 0.
double Vector3dNormalize(Vector3d& v);
} // namespace gsk
