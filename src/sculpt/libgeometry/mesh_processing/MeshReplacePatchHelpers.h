#pragma once
// Small shared pieces of the replace patch's source files: vertex
// positions, unit vectors and where a projected point lies on the patch.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshReplacePatch.h"

namespace gsk::replace_patch {

inline Vector3f Position(const VFTriangleMesh& mesh, unsigned vID)
{
    Vector3f p;
    mesh.GetVertex(vID, p);
    return p;
}

// The zero vector for lengths of at most 1e-6.
inline Vector3f Unit(Vector3f v)
{
    v.Normalize();
    return v;
}

inline bool OnPatchVertex(const BoundaryProjectionVertex& b)
{
    return b.m_patch_source.vID != IMesh::InvalidID;
}

inline bool OnPatchEdge(const BoundaryProjectionVertex& b)
{
    return b.m_patch_source.vID == IMesh::InvalidID && b.m_patch_source.eID != IMesh::InvalidID;
}

} // namespace gsk::replace_patch
