#pragma once
// UV-set transfer between meshes by vertex ID pairs, planar UVs from
// positions, and plain geometry copies of any mesh. The copies of
// MeshUtils.h (CopyUVSet, CopyUVSetMapped) complete the family.

#include <array>
#include <vector>

namespace gsk {
struct CompactMeshArrays;
class IDMap;
class IMesh;
class VFTriangleMesh;
} // namespace gsk

namespace MeshUtils {

// Makes sure the destination has set nDestinationSet (appending sets up to
// it), empties it, then gives each destination ID of the pair lists the UV
// its source ID has in nSourceSet (sources without one give nothing).
void CopyUVs(const gsk::IMesh& source, gsk::IMesh& destination, unsigned nSourceSet, unsigned nDestinationSet,
             const std::vector<unsigned>& vSourceIDs, const std::vector<unsigned>& vDestinationIDs);

// UV set nUVSet of every used vertex := (position[axes[0]], position[axes[1]]).
void SetPlanarUVs(gsk::VFTriangleMesh& mesh, const std::array<int, 2>& axes, unsigned nUVSet);

// Clears the destination and copies the source's vertices (position and
// normal; only those some triangle uses with bUsedVerticesOnly) and its
// triangles (group 0). The optional maps get source -> destination IDs;
// skipped vertices map to InvalidID. Groups, colours and UVs are not copied.
void CopyMesh(const gsk::IMesh& source, gsk::VFTriangleMesh& destination, gsk::IDMap* pVertexMap,
              gsk::IDMap* pTriangleMap, bool bUsedVerticesOnly);

// Positions and normals of the used vertices in ascending ID order, and the
// used triangles (corners renumbered the same way, their group, a zero
// word); the colour list is left empty. The bit sets are not touched.
void GetMeshSnapshot(const gsk::VFTriangleMesh& mesh, gsk::CompactMeshArrays& snapshot);

} // namespace MeshUtils
