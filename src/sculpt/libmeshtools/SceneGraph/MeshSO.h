#pragma once
// The mesh scene object: owns a sculpting surface with its local frame and
// file transform, announces every mesh change, records edits as undoable
// history nodes, and keeps the triangle selections registered on it.

#include "sculpt/libmeshtools/SceneGraph/TransformableSceneObject.h"

#include "sculpt/libgeometry/geometry/MeshExpMap.h"
#include "sculpt/libgeometry/mesh/MeshFileTransform.h"

#include "platform/wildmagic4/Wm4/Wm4AxisAlignedBox2.h"

#include <set>
#include <string>
#include <vector>

namespace gsk {
class GSurface;
class Material;
class MeshChange;
class MeshChangeSet;
class SurfaceChange;
class VertexChange;
struct ChangeBounds;
} // namespace gsk

namespace px {

class HistoryNode;
class PersistentTriangleSelection;
class Tool;

class MeshSO : public TransformableSceneObject
{
public:
    // 0 no geometric change (attributes only), 1 vertex positions changed,
    // 2 triangles removed or added in a region, 3 the whole mesh replaced.
    enum e_mesh_change_type : int {};

    MeshSO();
    ~MeshSO() override;

    std::string GetClassName() const override;
    boost::shared_ptr<SceneObject> Clone() override;
    Wm4::AxisAlignedBox3<float> GetBoundingBox(bool bCached) override;
    bool FindRayIntersection(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection,
                             SurfaceFrame& hit) override;
    bool ProjectToSurface(const Frame3f& in, Frame3f& out) override;
    bool IsMeshObject() const override;
    bool IsInside(const Wm4::Vector3<float>& vPoint) override;
    float FindNearestPoint(const Wm4::Vector3<float>& vPoint, Wm4::Vector3<float>& vNearest) override;
    void DetachFromScene() override;
    void ApplyHistoryNode(boost::shared_ptr<SOHistoryNode> pNode, bool bRedo) override;
    void Store(boost::shared_ptr<SceneArchive> pArchive, gsk::SerializerRecord* pRecord) override;
    bool Restore(boost::shared_ptr<SceneArchive> pArchive, gsk::SerializerRecord* pRecord) override;
    bool IsEmpty() const override;
    Frame3f GetLocalFrame() const override;
    void SetLocalFrame(const Frame3f& frame, bool bKeepOrigin) override;
    void ApplyTransform(boost::shared_ptr<gsk::MeshTransform> pTransform) override;

    virtual bool ProjectFrameToSurface(const Frame3f& in, Frame3f& out, unsigned* pTriangleID);
    virtual void AddTriangleSelection(boost::shared_ptr<PersistentTriangleSelection> pSelection);
    virtual void RemoveTriangleSelection(boost::shared_ptr<PersistentTriangleSelection> pSelection);
    // Adds the triangles the node removed and added to the caller's sets;
    // 0 when done.
    virtual int AccumulateTriangleChanges(boost::shared_ptr<HistoryNode> pNode, std::set<unsigned>& removed,
                                          std::set<unsigned>& added);

    boost::shared_ptr<gsk::GSurface> GetSurface() const { return m_pSurface; }
    void SetSurface(boost::shared_ptr<gsk::GSurface> pSurface, bool bKeepNormals, bool bDisconnectNonmanifold);
    void ReplaceSurface(boost::shared_ptr<gsk::GSurface> pSurface, bool bShare);
    void SwapSurface(boost::shared_ptr<gsk::GSurface> pSurface);
    void ReplaceMeshContents(boost::shared_ptr<gsk::GSurface> pSurface, bool bRecordHistory, bool bShare);
    void SetFilename(const std::string& sName);
    const std::string& GetFilename() const { return m_sFilename; }
    void SetFileTransform(const gsk::MeshFileTransform& transform, bool bApply);
    const gsk::MeshFileTransform& GetFileTransform() const { return m_FileTransform; }
    void NormalizeToUnitBox(bool bStoreTransform);
    void SetCompactOctreeOnUpdate(bool bCompact);
    void SetPatchTopologyEnabled(bool bEnabled);
    bool SetAttachment(void* pAttachment);
    void* GetAttachment() const { return m_pAttachment; }
    bool HasAttachment() const { return m_bHasAttachment; }
    const Wm4::AxisAlignedBox3<float>& GetDirtyBounds() const { return m_DirtyBounds; }
    bool IsDirtyBoundsValid() const { return m_bDirtyBoundsValid; }
    void ClearDirtyBounds();
    void MergeDirtyBounds(const Wm4::AxisAlignedBox3<float>& box);
    gsk::MeshExpMap& GetExpMap();
    void NotifyMeshChanged(e_mesh_change_type eType);
    void NotifyGeometryModified(bool bPartial);
    void CompactSurface();
    void UpdateBoundsAndFrame();

    // The editing tools attached to the object, innermost last; popping an
    // empty stack is a developer error.
    void PushTool(Tool* pTool);
    void PopTool();

    // External edit: the tool changes the mesh itself between Begin and End.
    void BeginExternalChange();
    void CancelExternalChange();
    void EndExternalChange(boost::shared_ptr<gsk::MeshChange> pChange, bool bPartial, bool bCaptureUV);
    void EndExternalChange(boost::shared_ptr<gsk::MeshChangeSet> pChange, bool bPartial, bool bSkipUV);
    void EndExternalChange(boost::shared_ptr<gsk::SurfaceChange> pChange, bool bPartial, bool bIgnored);
    void EndExternalChange(boost::shared_ptr<gsk::VertexChange> pChange, bool bPartial);

    // The object applies a prepared record and records it.
    void ApplyAndRecordChange(boost::shared_ptr<gsk::MeshChange> pChange);
    void ApplyAndRecordChange(boost::shared_ptr<gsk::MeshChangeSet> pChange);
    void ApplyAndRecordChange(boost::shared_ptr<gsk::SurfaceChange> pChange);
    void ApplyAndRecordChange(boost::shared_ptr<gsk::VertexChange> pChange);

    // Undo and redo of the object's history nodes.
    void ReplayChange(boost::shared_ptr<gsk::MeshChange> pChange, bool bRedo);
    void ReplayChange(boost::shared_ptr<gsk::MeshChangeSet> pChange, bool bRedo);
    void ReplayChange(boost::shared_ptr<gsk::SurfaceChange> pChange, bool bRedo);
    void ReplayChange(boost::shared_ptr<gsk::VertexChange> pChange, bool bRedo);
    void ReplayChange(boost::shared_ptr<gsk::MeshTransform> pTransform, bool bRedo);

    void RecordMeshChanged(boost::shared_ptr<gsk::MeshChange> pChange);
    void RecordMeshChangedSet(boost::shared_ptr<gsk::MeshChangeSet> pSet);
    void RecordVertexChanged(boost::shared_ptr<gsk::VertexChange> pChange);
    void RecordSurfaceChanged(boost::shared_ptr<gsk::SurfaceChange> pChange);
    void RecordTransformed(boost::shared_ptr<gsk::MeshTransform> pTransform);
    void RecordMeshReplaced(boost::shared_ptr<gsk::GSurface> pBefore, boost::shared_ptr<gsk::GSurface> pAfter);
    void RecordLocalFrameChanged(const Frame3f& before, const Frame3f& after);

    static e_mesh_change_type GetChangeType(const gsk::MeshChangeSet& set);
    static e_mesh_change_type GetChangeType(const gsk::SurfaceChange& surfaceChange);

    boost::signals2::signal<void(MeshSO*)> m_sigMeshChanged;
    boost::signals2::signal<void(MeshSO*)> m_sigPatchTopologyChanged;
    boost::signals2::signal<void(MeshSO*, e_mesh_change_type)> m_sigMeshChangeType;
    boost::signals2::signal<void(MeshSO*, boost::shared_ptr<gsk::Material>, Wm4::AxisAlignedBox2<int>)>
        m_sigTextureChanged;

protected:
    // The two regions a record reports, the new one first, merged into the
    // dirty bounds; and the patches inside them rebuilt when enabled.
    void MergeRecordRegion(const gsk::ChangeBounds& bounds);
    void UpdatePatchesWithin(const gsk::ChangeBounds& bounds);

    boost::shared_ptr<gsk::GSurface> m_pSurface;
    std::string m_sFilename;
    gsk::MeshFileTransform m_FileTransform;
    Wm4::AxisAlignedBox3<float> m_CachedBounds;
    Frame3f m_LocalFrame;
    bool m_bInExternalChange = false;
    bool m_bCompactOctreeOnUpdate = true;
    bool m_bPatchTopologyEnabled = false;
    bool m_bHasAttachment = false;
    void* m_pAttachment = nullptr;
    std::set<boost::shared_ptr<PersistentTriangleSelection>> m_Selections;
    bool m_bDirtyBoundsValid = false;
    Wm4::AxisAlignedBox3<float> m_DirtyBounds;
    // Initialised over the surface's mesh on first use.
    gsk::MeshExpMap m_ExpMap;
    bool m_bExpMapValid = false;
    std::vector<Tool*> m_vToolStack;
};

} // namespace px
