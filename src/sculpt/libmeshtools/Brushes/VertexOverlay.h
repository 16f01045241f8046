#pragma once
// A per-stroke layer of vertex positions over a mesh: per vertex two copies
// of a position, a normal and the stamp at which the record was written. A
// record is current when its stamp equals the overlay's; otherwise the
// mesh's own position applies. Written vertices can be tracked.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace gsk {
class VFTriangleMesh;
}

namespace px {

class VertexOverlay
{
public:
    struct Record {
        gsk::Vector3f vBase;
        gsk::Vector3f vPosition;
        gsk::Vector3f vNormal;
        std::uint32_t nStamp = 0;
    };

    explicit VertexOverlay(const gsk::VFTriangleMesh* pMesh);

    const gsk::VFTriangleMesh* GetMesh() const { return m_pMesh; }
    // Starts a new generation: every record becomes stale.
    void NextStamp();
    bool IsCurrent(unsigned nVertex) const;
    // The record's position when current, the mesh's otherwise.
    gsk::Vector3f GetPosition(unsigned nVertex) const;
    // Both position copies, stamped current; tracked when tracking is on.
    void SetPosition(unsigned nVertex, const gsk::Vector3f& vPosition);
    // Both position copies and the normal, stamped current; tracked when
    // tracking is on.
    void SetRecord(unsigned nVertex, const gsk::Vector3f& vPosition, const gsk::Vector3f& vNormal);
    // The current record of the vertex, or null.
    const Record* FindCurrent(unsigned nVertex) const;
    void SetTracking(bool bTrack);
    const std::set<unsigned>& GetTrackedVertices() const { return m_sTracked; }

private:
    Record& Touch(unsigned nVertex);

    const gsk::VFTriangleMesh* m_pMesh;
    std::uint32_t m_nStamp = 1;
    std::uint32_t m_nBlockSize = 1024;
    std::vector<std::unique_ptr<Record[]>> m_vBlocks;
    std::set<unsigned> m_sTracked;
    bool m_bTracking = false;
};

} // namespace px
