#include "sculpt/libgeometry/mesh/MeshChangeSet.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/VertexChange.h"

#include <algorithm>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/MeshChange";

void Unite(Box3f& box, const Box3f& other)
{
    for (int k = 0; k < 3; ++k) {
        box.Min[k] = std::min(box.Min[k], other.Min[k]);
        box.Max[k] = std::max(box.Max[k], other.Max[k]);
    }
}

// Visits the entries first to last, or last first when reverting.
template <typename Visit>
void VisitEntries(const std::vector<MeshChangeSetEntry>& entries, bool bForward, Visit&& visit)
{
    if (bForward)
        for (const MeshChangeSetEntry& entry : entries)
            visit(entry);
    else
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            visit(*it);
}
} // namespace

MeshChangeSet::MeshChangeSet() = default;
MeshChangeSet::~MeshChangeSet() = default;

void MeshChangeSet::AppendChange(const boost::shared_ptr<MeshChange>& pChange)
{
    m_vEntries.push_back(MeshChangeSetEntry{pChange, nullptr, nullptr});
}

void MeshChangeSet::AppendChange(const boost::shared_ptr<MeshChangeSet>& pChange)
{
    m_vEntries.push_back(MeshChangeSetEntry{nullptr, nullptr, pChange});
}

void MeshChangeSet::AppendChange(const boost::shared_ptr<VertexChange>& pChange)
{
    m_vEntries.push_back(MeshChangeSetEntry{nullptr, pChange, nullptr});
}

void MeshChangeSet::Apply(GSurface& surface, bool bForward, bool bUpdateSpatial, bool bUpdatePolygons) const
{
    VisitEntries(m_vEntries, bForward, [&](const MeshChangeSetEntry& entry) {
        if (entry.pMeshChange)
            entry.pMeshChange->Apply(surface, bForward, bUpdateSpatial, bUpdatePolygons, nullptr);
        else if (entry.pVertexChange)
            entry.pVertexChange->Apply(surface.Mesh(), bForward, bUpdateSpatial ? &surface.Octree() : nullptr);
        else if (entry.pChangeSet)
            entry.pChangeSet->Apply(surface, bForward, bUpdateSpatial, bUpdatePolygons);
        else
            lgASSERT(false);
    });
}

void MeshChangeSet::ApplyUV(GSurface& surface, bool bForward) const
{
    VisitEntries(m_vEntries, bForward, [&](const MeshChangeSetEntry& entry) {
        if (entry.pMeshChange)
            entry.pMeshChange->ApplyUV(surface, bForward);
        else if (entry.pChangeSet)
            entry.pChangeSet->ApplyUV(surface, bForward);
    });
}

void MeshChangeSet::RecordRemovedUV(GSurface& surface)
{
    for (const MeshChangeSetEntry& entry : m_vEntries) {
        if (entry.pMeshChange && !entry.pMeshChange->HasSubMeshUV())
            entry.pMeshChange->RecordRemovedUV(surface);
        else if (entry.pChangeSet)
            entry.pChangeSet->RecordRemovedUV(surface);
    }
}

bool MeshChangeSet::HasSubMeshUV() const
{
    for (const MeshChangeSetEntry& entry : m_vEntries)
        if ((entry.pMeshChange && entry.pMeshChange->HasSubMeshUV()) ||
            (entry.pChangeSet && entry.pChangeSet->HasSubMeshUV()))
            return true;
    return false;
}

void MeshChangeSet::GetBounds(ChangeBounds& bounds) const
{
    bounds = ChangeBounds();
    for (const MeshChangeSetEntry& entry : m_vEntries) {
        ChangeBounds part;
        if (entry.pMeshChange)
            entry.pMeshChange->GetBounds(part);
        else if (entry.pVertexChange)
            entry.pVertexChange->GetBounds(part);
        else if (entry.pChangeSet)
            entry.pChangeSet->GetBounds(part);
        Unite(bounds.NewRegion, part.NewRegion);
        Unite(bounds.OldRegion, part.OldRegion);
    }
}

std::uint64_t MeshChangeSet::GetByteSize() const
{
    std::uint64_t n = 0;
    for (const MeshChangeSetEntry& entry : m_vEntries) {
        if (entry.pMeshChange)
            n += entry.pMeshChange->GetByteSize();
        else if (entry.pVertexChange)
            n += entry.pVertexChange->GetByteSize();
        else if (entry.pChangeSet)
            n += entry.pChangeSet->GetByteSize();
        else
            lgASSERT(false);
    }
    return n;
}

} // namespace gsk
