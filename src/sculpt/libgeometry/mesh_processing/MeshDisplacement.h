#pragma once
// Per-vertex displacement overlay of one mesh: a vertex counts as displaced
// while its record's stamp equals the overlay's current stamp; its position
// is then the record's current position, else the mesh's. Raising the stamp
// undisplaces every vertex at once.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/base/dvector.h"

#include <cstdint>
#include <set>

namespace gsk {

class VFTriangleMesh;

class MeshDisplacement
{
public:
    struct Record
    {
        Vector3f vBase{0, 0, 0};
        Vector3f vCurrent{0, 0, 0};
        Vector3f vNormal{0, 0, 0};
        std::uint32_t nStamp = 0;
    };

    explicit MeshDisplacement(VFTriangleMesh* pMesh);

    VFTriangleMesh* GetMesh() const { return m_pMesh; }
    std::uint32_t GetStamp() const { return m_nStamp; }
    void IncrementStamp() { ++m_nStamp; }
    void SetChangeTracking(bool bOn) { m_bTrackChanges = bOn; }
    const std::set<unsigned>& ChangedVertices() const { return m_Changed; }

    bool IsDisplaced(unsigned vID) const;
    Vector3f GetPosition(unsigned vID) const;
    // Records the vertex's base (its mesh position) and current position.
    void SetPosition(unsigned vID, const Vector3f& vPosition);
    // Stores the normal; a stale record first takes the mesh position as both
    // of its positions.
    void SetNormal(unsigned vID, const Vector3f& vNormal);
    Vector3f GetNormal(unsigned vID) const;
    // The three displaced positions of a triangle's vertices and, when asked,
    // the next positions stored for them.
    void GetDisplacedTriangle(unsigned tID, Vector3f vPositions[3], Vector3f* pNormals = nullptr) const;
    // Stores the next position (the record's third triple); a stale record
    // first takes the mesh position as its base and current position.
    void SetNextPosition(unsigned vID, const Vector3f& vPosition);

private:
    Record& Touch(unsigned vID);

    VFTriangleMesh* m_pMesh;
    std::uint32_t m_nStamp = 1;
    dvector<Record> m_vRecords;
    std::set<unsigned> m_Changed;
    bool m_bTrackChanges = false;
};

} // namespace gsk
