// Edits of a mesh scene object: external edits closed with their change
// record, prepared records applied and recorded, and the replay of recorded
// changes by undo and redo. Each path brings the spatial structures up to
// date, remembers the touched region, announces the change with its kind
// and, outside replays, records an undoable node.

#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/ChangeBounds.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeSet.h"
#include "sculpt/libgeometry/mesh/MeshTransform.h"
#include "sculpt/libgeometry/mesh/PatchTopology.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/VertexChange.h"
#include "sculpt/libgeometry/parameterization/PatchTopologyBuilder.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSOHistoryNodes.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SceneGraph/MeshSO";

Wm4::AxisAlignedBox3<float> ToBox(const gsk::Box3f& box)
{
    return Wm4::AxisAlignedBox3<float>(box.Min[0], box.Max[0], box.Min[1], box.Max[1], box.Min[2], box.Max[2]);
}

template <typename Record>
gsk::ChangeBounds BoundsOf(const Record& record)
{
    gsk::ChangeBounds bounds;
    record.GetBounds(bounds);
    return bounds;
}

gsk::Box3f Union(const gsk::ChangeBounds& bounds)
{
    gsk::Box3f box;
    for (int k = 0; k < 3; ++k) {
        box.Min[k] = std::min(bounds.OldRegion.Min[k], bounds.NewRegion.Min[k]);
        box.Max[k] = std::max(bounds.OldRegion.Max[k], bounds.NewRegion.Max[k]);
    }
    return box;
}

MeshSO::e_mesh_change_type Kind(int n) { return MeshSO::e_mesh_change_type(n); }

// Adds a mesh change's triangles: removed IDs not added before go into
// removed; every added ID goes into added.
void AddMeshChange(const gsk::MeshChange& change, std::set<unsigned>& removed, std::set<unsigned>& added)
{
    for (unsigned tID : change.RemovedPart().m_vTriangleIDs)
        if (added.find(tID) == added.end())
            removed.insert(tID);
    for (unsigned tID : change.AddedPart().m_vTriangleIDs)
        added.insert(tID);
}

// False when a vertex change stops the walk.
bool AddChangeSet(const gsk::MeshChangeSet& set, std::set<unsigned>& removed, std::set<unsigned>& added)
{
    for (const gsk::MeshChangeSetEntry& entry : set.Entries()) {
        if (entry.pMeshChange)
            AddMeshChange(*entry.pMeshChange, removed, added);
        else if (entry.pVertexChange)
            return false;
        else if (entry.pChangeSet && !AddChangeSet(*entry.pChangeSet, removed, added))
            return false;
    }
    return true;
}

bool AddSurfaceChange(const gsk::SurfaceChange& change, std::set<unsigned>& removed, std::set<unsigned>& added)
{
    for (const gsk::SurfaceChangeEntry& entry : change.Entries()) {
        if (entry.pMeshChange)
            AddMeshChange(*entry.pMeshChange, removed, added);
        else if (entry.pVertexChange)
            return false;
        else if (entry.pMeshChangeSet && !AddChangeSet(*entry.pMeshChangeSet, removed, added))
            return false;
        else if (entry.pSurfaceChange && !AddSurfaceChange(*entry.pSurfaceChange, removed, added))
            return false;
    }
    return true;
}

} // namespace

void MeshSO::BeginExternalChange()
{
    lgASSERT(! m_bInExternalChange);
    m_bInExternalChange = true;
}

void MeshSO::CancelExternalChange() { m_bInExternalChange = false; }

void MeshSO::MergeRecordRegion(const gsk::ChangeBounds& bounds)
{
    MergeDirtyBounds(ToBox(bounds.NewRegion));
    MergeDirtyBounds(ToBox(bounds.OldRegion));
}

void MeshSO::UpdatePatchesWithin(const gsk::ChangeBounds& bounds)
{
    if (!m_bPatchTopologyEnabled)
        return;
    gsk::PatchTopologyBuilder(m_pSurface, m_pSurface->GetPatchTopology()).UpdateWithinBounds(Union(bounds));
    m_sigPatchTopologyChanged(this);
}

void MeshSO::EndExternalChange(boost::shared_ptr<gsk::MeshChange> pChange, bool bPartial, bool bCaptureUV)
{
    lgASSERT(m_bInExternalChange);
    m_bInExternalChange = false;
    const gsk::ChangeBounds bounds = BoundsOf(*pChange);
    if (bPartial)
        MergeRecordRegion(bounds);
    else
        ClearDirtyBounds();
    if (bCaptureUV && m_pSurface->GetNumUVLayers() > 0)
        pChange->RecordAddedUV(*m_pSurface);
    m_pSurface->UpdateSpatialStructures(bPartial, false, m_bCompactOctreeOnUpdate);
    UpdatePatchesWithin(bounds);
    NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    NotifyMeshChanged(Kind(2));
    RecordMeshChanged(pChange);
}

void MeshSO::EndExternalChange(boost::shared_ptr<gsk::MeshChangeSet> pChange, bool bPartial, bool bSkipUV)
{
    lgASSERT(m_bInExternalChange);
    m_bInExternalChange = false;
    const gsk::ChangeBounds bounds = BoundsOf(*pChange);
    if (bPartial)
        MergeRecordRegion(bounds);
    else
        ClearDirtyBounds();
    if (!bSkipUV) {
        pChange->RecordRemovedUV(*m_pSurface);
        pChange->ApplyUV(*m_pSurface, true);
    }
    m_pSurface->UpdateSpatialStructures(bPartial, false, m_bCompactOctreeOnUpdate);
    UpdatePatchesWithin(bounds);
    NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    NotifyMeshChanged(GetChangeType(*pChange));
    RecordMeshChangedSet(pChange);
}

void MeshSO::EndExternalChange(boost::shared_ptr<gsk::SurfaceChange> pChange, bool bPartial, bool)
{
    lgASSERT(m_bInExternalChange);
    m_bInExternalChange = false;
    const gsk::ChangeBounds bounds = BoundsOf(*pChange);
    if (bPartial)
        MergeRecordRegion(bounds);
    else
        ClearDirtyBounds();
    m_pSurface->UpdateSpatialStructures(bPartial, false, m_bCompactOctreeOnUpdate);
    UpdatePatchesWithin(bounds);
    NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    NotifyMeshChanged(GetChangeType(*pChange));
    RecordSurfaceChanged(pChange);
}

void MeshSO::EndExternalChange(boost::shared_ptr<gsk::VertexChange> pChange, bool bPartial)
{
    lgASSERT(m_bInExternalChange);
    m_bInExternalChange = false;
    if (bPartial)
        MergeRecordRegion(BoundsOf(*pChange));
    else
        ClearDirtyBounds();
    m_pSurface->UpdateSpatialStructures(bPartial, false, m_bCompactOctreeOnUpdate);
    NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    NotifyMeshChanged(Kind(1));
    RecordVertexChanged(pChange);
}

// ---- apply and record -------------------------------------------------------

void MeshSO::ApplyAndRecordChange(boost::shared_ptr<gsk::MeshChange> pChange)
{
    if (!pChange->HasSubMeshUV())
        pChange->RecordRemovedUV(*m_pSurface);
    ReplayChange(pChange, true);
    RecordMeshChanged(pChange);
}

void MeshSO::ApplyAndRecordChange(boost::shared_ptr<gsk::MeshChangeSet> pChange)
{
    pChange->RecordRemovedUV(*m_pSurface);
    ReplayChange(pChange, true);
    RecordMeshChangedSet(pChange);
}

void MeshSO::ApplyAndRecordChange(boost::shared_ptr<gsk::SurfaceChange> pChange)
{
    ReplayChange(pChange, true);
    RecordSurfaceChanged(pChange);
}

void MeshSO::ApplyAndRecordChange(boost::shared_ptr<gsk::VertexChange> pChange)
{
    ReplayChange(pChange, true);
    RecordVertexChanged(pChange);
}

void MeshSO::ApplyTransform(boost::shared_ptr<gsk::MeshTransform> pTransform)
{
    ReplayChange(pTransform, true);
    RecordTransformed(pTransform);
}

// ---- replay -----------------------------------------------------------------

void MeshSO::ReplayChange(boost::shared_ptr<gsk::MeshChange> pChange, bool bRedo)
{
    const gsk::ChangeBounds bounds = BoundsOf(*pChange);
    MergeRecordRegion(bounds);
    pChange->Apply(*m_pSurface, bRedo, true, true, nullptr);
    m_pSurface->UpdateSpatialStructures(true, false, m_bCompactOctreeOnUpdate);
    UpdatePatchesWithin(bounds);
    NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    NotifyMeshChanged(Kind(2));
}

void MeshSO::ReplayChange(boost::shared_ptr<gsk::MeshChangeSet> pChange, bool bRedo)
{
    const gsk::ChangeBounds bounds = BoundsOf(*pChange);
    MergeRecordRegion(bounds);
    pChange->Apply(*m_pSurface, bRedo, true, true);
    m_pSurface->UpdateSpatialStructures(true, false, m_bCompactOctreeOnUpdate);
    UpdatePatchesWithin(bounds);
    NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    NotifyMeshChanged(GetChangeType(*pChange));
}

void MeshSO::ReplayChange(boost::shared_ptr<gsk::SurfaceChange> pChange, bool bRedo)
{
    const gsk::ChangeBounds bounds = BoundsOf(*pChange);
    MergeRecordRegion(bounds);
    pChange->Apply(*m_pSurface, bRedo, true);
    m_pSurface->UpdateSpatialStructures(true, false, m_bCompactOctreeOnUpdate);
    UpdatePatchesWithin(bounds);
    NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    NotifyMeshChanged(GetChangeType(*pChange));
}

void MeshSO::ReplayChange(boost::shared_ptr<gsk::VertexChange> pChange, bool bRedo)
{
    MergeRecordRegion(BoundsOf(*pChange));
    pChange->Apply(m_pSurface->Mesh(), bRedo, &m_pSurface->Octree());
    m_pSurface->UpdateSpatialStructures(true, false, m_bCompactOctreeOnUpdate);
    NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    NotifyMeshChanged(Kind(1));
}

void MeshSO::ReplayChange(boost::shared_ptr<gsk::MeshTransform> pTransform, bool bRedo)
{
    ClearDirtyBounds();
    pTransform->Apply(m_pSurface->Mesh(), bRedo, &m_pSurface->Octree());
    m_pSurface->UpdateSpatialStructures(true, false, m_bCompactOctreeOnUpdate);
    NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    ClearDirtyBounds();
    NotifyMeshChanged(Kind(1));
    m_sigTransformed(boost::static_pointer_cast<TransformableSceneObject>(shared_from_this()), pTransform, bRedo);
}

// ---- recording --------------------------------------------------------------

namespace {

template <typename Node>
boost::shared_ptr<Node> MakeNode(const MeshSO& object)
{
    auto pNode = boost::make_shared<Node>();
    pNode->m_nSceneObjectID = object.GetID();
    return pNode;
}

} // namespace

void MeshSO::RecordMeshChanged(boost::shared_ptr<gsk::MeshChange> pChange)
{
    if (IsHistoryLocked())
        return;
    auto pNode = MakeNode<MeshSOMeshChangedHistoryNode>(*this);
    pNode->m_pChange = pChange;
    m_sigHistoryNode(pNode);
}

void MeshSO::RecordMeshChangedSet(boost::shared_ptr<gsk::MeshChangeSet> pSet)
{
    if (IsHistoryLocked())
        return;
    auto pNode = MakeNode<MeshSOMeshChangedSetHistoryNode>(*this);
    pNode->m_pChange = pSet;
    m_sigHistoryNode(pNode);
}

void MeshSO::RecordVertexChanged(boost::shared_ptr<gsk::VertexChange> pChange)
{
    if (IsHistoryLocked())
        return;
    auto pNode = MakeNode<MeshSOVertexChangedHistoryNode>(*this);
    pNode->m_pChange = pChange;
    m_sigHistoryNode(pNode);
    m_sigChanged(shared_from_this(), SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
}

void MeshSO::RecordSurfaceChanged(boost::shared_ptr<gsk::SurfaceChange> pChange)
{
    if (IsHistoryLocked())
        return;
    auto pNode = MakeNode<MeshSOSurfaceChangedHistoryNode>(*this);
    pNode->m_pChange = pChange;
    m_sigHistoryNode(pNode);
}

void MeshSO::RecordTransformed(boost::shared_ptr<gsk::MeshTransform> pTransform)
{
    if (IsHistoryLocked())
        return;
    auto pNode = MakeNode<MeshSOTransformedHistoryNode>(*this);
    pNode->m_pChange = pTransform;
    m_sigHistoryNode(pNode);
}

void MeshSO::RecordMeshReplaced(boost::shared_ptr<gsk::GSurface> pBefore, boost::shared_ptr<gsk::GSurface> pAfter)
{
    if (IsHistoryLocked())
        return;
    auto pNode = MakeNode<MeshSOMeshReplacedHistoryNode>(*this);
    pNode->m_pBefore = pBefore;
    pNode->m_pAfter = pAfter;
    m_sigHistoryNode(pNode);
}

void MeshSO::RecordLocalFrameChanged(const Frame3f& before, const Frame3f& after)
{
    if (IsHistoryLocked())
        return;
    auto pNode = MakeNode<MeshSOLocalFrameChangedHistoryNode>(*this);
    pNode->m_frameBefore = before;
    pNode->m_frameAfter = after;
    m_sigHistoryNode(pNode);
}

// ---- change kinds and triangle accumulation ---------------------------------

MeshSO::e_mesh_change_type MeshSO::GetChangeType(const gsk::MeshChangeSet& set)
{
    int nKind = 0;
    for (const gsk::MeshChangeSetEntry& entry : set.Entries()) {
        int nEntry = 0;
        if (entry.pMeshChange)
            nEntry = 2;
        else if (entry.pVertexChange)
            nEntry = 1;
        else if (entry.pChangeSet)
            nEntry = GetChangeType(*entry.pChangeSet);
        nKind = std::max(nKind, nEntry);
    }
    return Kind(nKind);
}

MeshSO::e_mesh_change_type MeshSO::GetChangeType(const gsk::SurfaceChange& surfaceChange)
{
    int nKind = 0;
    for (const gsk::SurfaceChangeEntry& entry : surfaceChange.Entries()) {
        int nEntry = 0;
        if (entry.pMeshChange)
            nEntry = 2;
        else if (entry.pVertexChange)
            nEntry = 1;
        else if (entry.pFaceGroupChange)
            nEntry = 0;
        else if (entry.pMeshChangeSet)
            nEntry = GetChangeType(*entry.pMeshChangeSet);
        else if (entry.pSurfaceChange)
            nEntry = GetChangeType(*entry.pSurfaceChange);
        else if (entry.pMaterialSetChange)
            nEntry = 0;
        else if (entry.pRecord)
            nEntry = 2;
        nKind = std::max(nKind, nEntry);
    }
    return Kind(nKind);
}

int MeshSO::AccumulateTriangleChanges(boost::shared_ptr<HistoryNode> pNode, std::set<unsigned>& removed,
                                      std::set<unsigned>& added)
{
    const auto Fail = [&](int nResult) {
        removed.clear();
        added.clear();
        return nResult;
    };
    if (auto p = boost::dynamic_pointer_cast<MeshSOMeshChangedHistoryNode>(pNode)) {
        if (p->m_pChange)
            AddMeshChange(*p->m_pChange, removed, added);
        return 0;
    }
    if (auto p = boost::dynamic_pointer_cast<MeshSOMeshChangedSetHistoryNode>(pNode))
        return !p->m_pChange || AddChangeSet(*p->m_pChange, removed, added) ? 0 : Fail(1);
    if (auto p = boost::dynamic_pointer_cast<MeshSOSurfaceChangedHistoryNode>(pNode))
        return !p->m_pChange || AddSurfaceChange(*p->m_pChange, removed, added) ? 0 : Fail(1);
    if (boost::dynamic_pointer_cast<MeshSOTransformedHistoryNode>(pNode) ||
        boost::dynamic_pointer_cast<MeshSOMeshReplacedHistoryNode>(pNode))
        return Fail(2);
    if (boost::dynamic_pointer_cast<MeshSOVertexChangedHistoryNode>(pNode))
        return Fail(1);
    return 0;
}

} // namespace px
