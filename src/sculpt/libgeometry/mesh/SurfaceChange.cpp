#include "sculpt/libgeometry/mesh/SurfaceChange.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/FaceGroupChange.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/ISurfaceChangeRecord.h"
#include "sculpt/libgeometry/mesh/MaterialSetChange.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeSet.h"
#include "sculpt/libgeometry/mesh/VertexChange.h"

#include <algorithm>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/SurfaceChange";

void Unite(Box3f& box, const Box3f& other)
{
    for (int k = 0; k < 3; ++k) {
        box.Min[k] = std::min(box.Min[k], other.Min[k]);
        box.Max[k] = std::max(box.Max[k], other.Max[k]);
    }
}

// A material-set record needs the surface's set; a surface without one
// cannot take the record, so the entry is refused (and reported) instead of
// being handed a set that does not exist.
void ApplyMaterialChange(const MaterialSetChange& change, GSurface& surface, bool bForward)
{
    const MaterialSetPtr pMaterials = surface.GetMaterials(false);
    if (!pMaterials) {
        lgASSERT(pMaterials != nullptr);
        return;
    }
    change.Apply(*pMaterials, bForward);
}

void ApplyEntry(const SurfaceChangeEntry& entry, GSurface& surface, bool bForward, bool bUpdateSpatial)
{
    if (entry.pMeshChange)
        entry.pMeshChange->Apply(surface, bForward, bUpdateSpatial, false, nullptr);
    else if (entry.pVertexChange)
        entry.pVertexChange->Apply(surface.Mesh(), bForward, bUpdateSpatial ? &surface.Octree() : nullptr);
    else if (entry.pMeshChangeSet)
        entry.pMeshChangeSet->Apply(surface, bForward, bUpdateSpatial, false);
    else if (entry.pSurfaceChange)
        entry.pSurfaceChange->Apply(surface, bForward, bUpdateSpatial);
    else if (entry.pMaterialSetChange)
        ApplyMaterialChange(*entry.pMaterialSetChange, surface, bForward);
    else if (entry.pFaceGroupChange)
        entry.pFaceGroupChange->Apply(surface.Mesh(), bForward);
    else if (entry.pRecord)
        entry.pRecord->Apply(&surface, bForward, bUpdateSpatial);
    else
        lgASSERT(false);
}

} // namespace

namespace {

void InsertIDs(const std::vector<std::uint32_t>& vIDs, std::set<unsigned>& out)
{
    for (std::uint32_t id : vIDs)
        if (id != IMesh::InvalidID)
            out.insert(id);
}

void CollectFromMeshChange(const MeshChange& change, std::set<unsigned>& removed, std::set<unsigned>& added)
{
    InsertIDs(change.RemovedPart().m_vTriangleIDs, removed);
    if (change.HasAddedPart())
        InsertIDs(change.AddedPart().m_vTriangleIDs, added);
}

bool CollectFromSet(const MeshChangeSet& set, std::set<unsigned>& removed, std::set<unsigned>& added)
{
    for (const MeshChangeSetEntry& entry : set.Entries()) {
        if (entry.pMeshChange)
            CollectFromMeshChange(*entry.pMeshChange, removed, added);
        else if (entry.pChangeSet && !CollectFromSet(*entry.pChangeSet, removed, added))
            return false;
    }
    return true;
}

} // namespace

// Vertex, face-group and material records change no triangle IDs; an open
// record cannot say what it did, so the answer is then incomplete.
bool SurfaceChange::GetChangedTriangles(boost::shared_ptr<SurfaceChange> pChange, std::set<unsigned>& removed,
                                        std::set<unsigned>& added)
{
    if (!pChange)
        return false;
    bool bComplete = true;
    for (const SurfaceChangeEntry& entry : pChange->m_vEntries) {
        if (entry.pMeshChange)
            CollectFromMeshChange(*entry.pMeshChange, removed, added);
        else if (entry.pMeshChangeSet)
            bComplete = CollectFromSet(*entry.pMeshChangeSet, removed, added) && bComplete;
        else if (entry.pSurfaceChange)
            bComplete = GetChangedTriangles(entry.pSurfaceChange, removed, added) && bComplete;
        else if (entry.pRecord)
            bComplete = false;
    }
    return bComplete;
}

SurfaceChange::SurfaceChange() = default;
SurfaceChange::~SurfaceChange() = default;

void SurfaceChange::AppendChange(boost::shared_ptr<MeshChange> pChange)
{
    m_vEntries.emplace_back().pMeshChange = std::move(pChange);
}

void SurfaceChange::AppendChange(boost::shared_ptr<VertexChange> pChange)
{
    m_vEntries.emplace_back().pVertexChange = std::move(pChange);
}

void SurfaceChange::AppendChange(boost::shared_ptr<FaceGroupChange> pChange)
{
    m_vEntries.emplace_back().pFaceGroupChange = std::move(pChange);
}

void SurfaceChange::AppendChange(boost::shared_ptr<MeshChangeSet> pChange)
{
    m_vEntries.emplace_back().pMeshChangeSet = std::move(pChange);
}

void SurfaceChange::AppendChange(boost::shared_ptr<SurfaceChange> pChange)
{
    m_vEntries.emplace_back().pSurfaceChange = std::move(pChange);
}

void SurfaceChange::AppendChange(boost::shared_ptr<MaterialSetChange> pChange)
{
    m_vEntries.emplace_back().pMaterialSetChange = std::move(pChange);
}

void SurfaceChange::AppendChange(boost::shared_ptr<ISurfaceChangeRecord> pChange)
{
    m_vEntries.emplace_back().pRecord = std::move(pChange);
}

void SurfaceChange::Apply(GSurface& surface, bool bForward, bool bUpdateSpatial) const
{
    if (bForward) {
        for (const SurfaceChangeEntry& entry : m_vEntries)
            ApplyEntry(entry, surface, bForward, bUpdateSpatial);
        return;
    }
    // A reversed copy of the pointers, so that a record may append to or
    // replace this list's entries while it is reverted without disturbing
    // the walk.
    std::vector<SurfaceChangeEntry> reversed(m_vEntries.rbegin(), m_vEntries.rend());
    for (const SurfaceChangeEntry& entry : reversed)
        ApplyEntry(entry, surface, bForward, bUpdateSpatial);
}

void SurfaceChange::GetBounds(ChangeBounds& bounds) const
{
    bounds = ChangeBounds();
    for (const SurfaceChangeEntry& entry : m_vEntries) {
        ChangeBounds part;
        if (entry.pMeshChange)
            entry.pMeshChange->GetBounds(part);
        else if (entry.pVertexChange)
            entry.pVertexChange->GetBounds(part);
        else if (entry.pMeshChangeSet)
            entry.pMeshChangeSet->GetBounds(part);
        else if (entry.pSurfaceChange)
            entry.pSurfaceChange->GetBounds(part);
        else if (entry.pFaceGroupChange)
            entry.pFaceGroupChange->GetBounds(part);
        else if (entry.pRecord)
            entry.pRecord->GetBounds(part);
        Unite(bounds.NewRegion, part.NewRegion);
        Unite(bounds.OldRegion, part.OldRegion);
    }
}

std::uint64_t SurfaceChange::GetByteSize() const
{
    std::uint64_t n = 0;
    for (const SurfaceChangeEntry& entry : m_vEntries) {
        if (entry.pMeshChange)
            n += entry.pMeshChange->GetByteSize();
        else if (entry.pVertexChange)
            n += entry.pVertexChange->GetByteSize();
        else if (entry.pMeshChangeSet)
            n += entry.pMeshChangeSet->GetByteSize();
        else if (entry.pSurfaceChange)
            n += entry.pSurfaceChange->GetByteSize();
        else if (entry.pMaterialSetChange)
            n += entry.pMaterialSetChange->GetByteSize();
        else if (entry.pFaceGroupChange)
            n += entry.pFaceGroupChange->GetByteSize();
        else if (entry.pRecord)
            n += entry.pRecord->GetByteSize();
        else
            lgASSERT(false);
    }
    return n;
}

} // namespace gsk
