#pragma once
// Sub-mesh extraction, UV-set transfer and whole-mesh moves of the mesh
// utilities.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <vector>

namespace gsk {
class IDMap;
class IMesh;
class VFTriangleMesh;
} // namespace gsk

namespace MeshUtils {

// Clears target (memory released) and copies the listed triangles of source
// and the vertices they use into it, filling the maps (source -> target).
// Vertices keep their ascending source order; triangles the list order.
void GetSubMesh(const gsk::VFTriangleMesh& source, gsk::VFTriangleMesh& target,
                const std::vector<unsigned>& vTriangles, gsk::IDMap* pVertexMap, gsk::IDMap* pTriangleMap,
                bool bCopyUVSets);

// Makes sure target has UV set nTargetSet, empties it and gives each mapped
// vertex the UV of its source vertex (only existing targets with
// bOnlyValidTargets).
void CopyUVSet(const gsk::IMesh& source, gsk::IMesh& target, unsigned nSourceSet, unsigned nTargetSet,
               const gsk::IDMap& vertexMap, bool bOnlyValidTargets);

void ScalePositions(gsk::VFTriangleMesh& mesh, const gsk::Vector3f& vScale, const gsk::Vector3f& vCenter);
void TranslatePositions(gsk::VFTriangleMesh& mesh, const gsk::Vector3f& vOffset);

// Box of the corners of the listed triangles (the empty box for none).
void GetTrianglesBounds(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, gsk::Box3f& box);

} // namespace MeshUtils
