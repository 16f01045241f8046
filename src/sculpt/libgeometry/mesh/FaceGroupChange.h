#pragma once
// Undo record of new face-group IDs of some triangles.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/ChangeBounds.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <set>
#include <vector>

namespace gsk {

class VFTriangleMesh;

class FaceGroupChange
{
public:
    struct GroupRecord
    {
        std::uint32_t tID;
        std::uint32_t nOldGroup;
        std::uint32_t nNewGroup;
    };

    FaceGroupChange();
    virtual ~FaceGroupChange();

    // One record per triangle, its current group as the old value.
    void RecordGroups(const VFTriangleMesh& mesh, const std::set<std::uint32_t>& triangles, std::uint32_t nNewGroup);
    void RecordGroups(const VFTriangleMesh& mesh, const std::vector<std::uint32_t>& vTriangles,
                      std::uint32_t nNewGroup);
    void RecordGroup(const VFTriangleMesh& mesh, std::uint32_t tID, std::uint32_t nOldGroup, std::uint32_t nNewGroup);

    void Apply(VFTriangleMesh& mesh, bool bForward) const;
    void GetBounds(ChangeBounds& bounds) const;
    // 12 bytes per record.
    std::uint64_t GetByteSize() const;

private:
    std::vector<GroupRecord> m_vGroups;
    Box3f m_Bounds;
};

using FaceGroupChangePtr = boost::shared_ptr<FaceGroupChange>;

// Grows a change box by a triangle's three vertex positions (shared by the
// face-group and triangle-flip records).
void GrowBoxByTriangle(Box3f& box, const VFTriangleMesh& mesh, std::uint32_t tID);

} // namespace gsk
