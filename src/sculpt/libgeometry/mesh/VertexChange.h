#pragma once
// Undo record of edits that move vertices or change their normals and
// colours without touching the connectivity: old and new state per vertex.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/ChangeBounds.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace gsk {

class IDMap;
class IMeshOctree;
class VFTriangleMesh;

// The state of one vertex (40 bytes).
struct VertexRecord
{
    Vector3f vPosition;
    Vector3f vNormal;
    Color4f cColor;
};

class VertexChange
{
public:
    VertexChange();
    virtual ~VertexChange();

    void RecordVertex(const VFTriangleMesh& mesh, std::uint32_t vID, const Vector3f& vOldPosition,
                      const Vector3f& vOldNormal, const Color4f& cOldColor, const Vector3f& vNewPosition,
                      const Vector3f& vNewNormal, const Color4f& cNewColor);
    // The difference between the source mesh's vertices and the edited
    // mesh's vertices that they map back to.
    void RecordFromMeshes(const VFTriangleMesh& editedMesh, const VFTriangleMesh& sourceMesh, const IDMap& vertexMap);
    // Grows the bounds by both positions and the positions of the vertex's
    // one-ring.
    void AddVertexBounds(const VFTriangleMesh& mesh, std::uint32_t vID, const Vector3f& vFirst,
                         const Vector3f& vSecond);
    void Reserve(std::size_t n);

    // Writes the new (forward) or old (backward) state; keeps the octree
    // current when one is given.
    void Apply(VFTriangleMesh& mesh, bool bForward, IMeshOctree* pOctree) const;
    // OldRegion empty, NewRegion the box of the moved vertices.
    void GetBounds(ChangeBounds& bounds) const;
    // 40 bytes per old and per new record, 4 per vertex ID.
    std::uint64_t GetByteSize() const;

    const std::vector<std::uint32_t>& Vertices() const { return m_vVertices; }

private:
    std::vector<std::uint32_t> m_vVertices;
    std::vector<VertexRecord> m_vOld;
    std::vector<VertexRecord> m_vNew;
    Box3f m_Bounds;
};

using VertexChangePtr = boost::shared_ptr<VertexChange>;

} // namespace gsk
