#include "sculpt/libgeometry/mesh/FaceGroupChange.h"

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {

void GrowBoxByTriangle(Box3f& box, const VFTriangleMesh& mesh, std::uint32_t tID)
{
    const unsigned* p = mesh.GetTriangle(tID);
    for (int k = 0; k < 3; ++k)
        BoxContain(box, mesh.GetVertexRecord(p[k]).vPosition);
}

FaceGroupChange::FaceGroupChange()
{
    EmptyBox3(m_Bounds);
}

FaceGroupChange::~FaceGroupChange() = default;

void FaceGroupChange::RecordGroups(const VFTriangleMesh& mesh, const std::set<std::uint32_t>& triangles,
                                   std::uint32_t nNewGroup)
{
    for (std::uint32_t t : triangles)
        RecordGroup(mesh, t, mesh.GetTriangleGroup(t), nNewGroup);
}

void FaceGroupChange::RecordGroups(const VFTriangleMesh& mesh, const std::vector<std::uint32_t>& vTriangles,
                                   std::uint32_t nNewGroup)
{
    m_vGroups.reserve(m_vGroups.size() + vTriangles.size());
    for (std::uint32_t t : vTriangles)
        RecordGroup(mesh, t, mesh.GetTriangleGroup(t), nNewGroup);
}

void FaceGroupChange::RecordGroup(const VFTriangleMesh& mesh, std::uint32_t tID, std::uint32_t nOldGroup,
                                  std::uint32_t nNewGroup)
{
    m_vGroups.push_back(GroupRecord{tID, nOldGroup, nNewGroup});
    GrowBoxByTriangle(m_Bounds, mesh, tID);
}

void FaceGroupChange::Apply(VFTriangleMesh& mesh, bool bForward) const
{
    // SetTriangleGroup raises the mesh's group bound as it goes.
    for (const GroupRecord& r : m_vGroups)
        mesh.SetTriangleGroup(r.tID, bForward ? r.nNewGroup : r.nOldGroup);
}

void FaceGroupChange::GetBounds(ChangeBounds& bounds) const
{
    bounds = ChangeBounds();
    bounds.NewRegion = m_Bounds;
}

std::uint64_t FaceGroupChange::GetByteSize() const
{
    return 12 * std::uint64_t(m_vGroups.size());
}

} // namespace gsk
