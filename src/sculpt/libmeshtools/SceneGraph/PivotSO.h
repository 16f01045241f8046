#pragma once
// A pivot: a frame with a small radius that can follow a parent object's
// transforms, and its undo records.

#include "sculpt/libmeshtools/SceneGraph/HistoryNode.h"
#include "sculpt/libmeshtools/SceneGraph/TransformableSceneObject.h"

namespace px {

class PivotSO : public TransformableSceneObject
{
public:
    PivotSO();
    ~PivotSO() override;

    std::string GetClassName() const override;
    boost::shared_ptr<SceneObject> Clone() override;
    Wm4::AxisAlignedBox3<float> GetBoundingBox(bool bFlag) override;
    bool FindRayIntersection(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection,
                             SurfaceFrame& hit) override;
    float FindNearestPoint(const Wm4::Vector3<float>& vPoint, Wm4::Vector3<float>& vNearest) override;
    void DetachFromScene() override;
    void ApplyHistoryNode(boost::shared_ptr<SOHistoryNode> pNode, bool bRedo) override;
    void Store(boost::shared_ptr<SceneArchive> pArchive, gsk::SerializerRecord* pRecord) override;
    bool Restore(boost::shared_ptr<SceneArchive> pArchive, gsk::SerializerRecord* pRecord) override;
    bool PostRestore(boost::shared_ptr<SceneArchive> pArchive, gsk::SerializerRecord* pRecord,
                     SORestoreRemap* pRemap) override;
    bool SupportsTransform() const override;
    bool SupportsLocalFrame() const override;
    Frame3f GetLocalFrame() const override;
    void SetLocalFrame(const Frame3f& frame, bool bKeepOrigin) override;
    void ApplyTransform(boost::shared_ptr<gsk::MeshTransform> pTransform) override;
    virtual void PushLocalFrameChangedNode(const Frame3f& before, const Frame3f& after);
    virtual void PushParentChangedNode(int nParentBefore, int nParentAfter);

    void SetParent(boost::shared_ptr<TransformableSceneObject> pParent);
    void ClearParent();
    void SetRadius(float fRadius);
    void InitFrame(const Frame3f& frame);
    void OnParentTransformed(boost::shared_ptr<TransformableSceneObject> pParent,
                             boost::shared_ptr<gsk::MeshTransform> pTransform, bool bForward);
    void OnParentRemoved(boost::shared_ptr<SceneObject> pParent);

    boost::shared_ptr<TransformableSceneObject> m_pParentSO;

private:
    Frame3f m_Frame;
    float m_fRadius = 0.05f;
    // The two handlers on the parent's signals; live exactly while a parent
    // is set.
    boost::signals2::connection m_parentTransformed;
    boost::signals2::connection m_parentRemoved;
};

class TransformableSOLocalFrameChangedHistoryNode : public SOHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    std::uint64_t GetMemorySize() const override;
    void UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo) override;

    Frame3f m_frameBefore;
    Frame3f m_frameAfter;
};

// Parent IDs are -1 when there is no parent.
class PivotSOParentChangedNode : public SOHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    std::uint64_t GetMemorySize() const override;
    void UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo) override;

    int m_nParentBefore = -1;
    int m_nParentAfter = -1;
};

} // namespace px
