#include "sculpt/libmeshtools/SceneGraph/PivotSO.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/SerializerRecord.h"
#include "sculpt/libgeometry/mesh/MeshTransform.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SceneGraph/PivotSO";

int IDOf(const boost::shared_ptr<TransformableSceneObject>& pObject) { return pObject ? int(pObject->GetID()) : -1; }

} // namespace

PivotSO::PivotSO() = default;

PivotSO::~PivotSO()
{
    lgASSERT(m_pParentSO == NULL);
    // The parent may outlive this pivot: its signals must not reach it.
    m_parentTransformed.disconnect();
    m_parentRemoved.disconnect();
}

std::string PivotSO::GetClassName() const { return "PivotSO"; }

boost::shared_ptr<SceneObject> PivotSO::Clone()
{
    auto pCopy = boost::make_shared<PivotSO>();
    pCopy->m_Frame = m_Frame;
    pCopy->m_fRadius = m_fRadius;
    if (m_pParentSO)
        pCopy->SetParent(m_pParentSO);
    return pCopy;
}

Wm4::AxisAlignedBox3<float> PivotSO::GetBoundingBox(bool)
{
    const Wm4::Vector3<float>& o = m_Frame.Origin;
    return Wm4::AxisAlignedBox3<float>(o[0] - m_fRadius, o[0] + m_fRadius, o[1] - m_fRadius, o[1] + m_fRadius,
                                       o[2] - m_fRadius, o[2] + m_fRadius);
}

bool PivotSO::FindRayIntersection(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection,
                                  SurfaceFrame& hit)
{
    // Ray p(t) = o + t d, t >= 0, against the sphere |p - c| = r.
    Wm4::Vector3<float> d = vDirection;
    if (d.Normalize() <= 0)
        return false;
    const Wm4::Vector3<float> m = vOrigin - m_Frame.Origin;
    const float b = m.Dot(d);
    const float c = m.Dot(m) - m_fRadius * m_fRadius;
    const float fDisc = b * b - c;
    if (fDisc < 0)
        return false;
    const float fRoot = std::sqrt(fDisc);
    float t = -b - fRoot;
    if (t < 0)
        t = -b + fRoot; // starting inside: where the ray leaves
    if (t < 0)
        return false;
    hit.tID = gsk::IMesh::InvalidID;
    hit.frame = Frame3f();
    hit.frame.Origin = vOrigin + d * t;
    return true;
}

float PivotSO::FindNearestPoint(const Wm4::Vector3<float>& vPoint, Wm4::Vector3<float>& vNearest)
{
    vNearest = m_Frame.Origin;
    return (vPoint - vNearest).Length();
}

void PivotSO::DetachFromScene()
{
    if (m_pParentSO)
        ClearParent();
    SceneObject::DetachFromScene();
}

void PivotSO::ApplyHistoryNode(boost::shared_ptr<SOHistoryNode> pNode, bool bRedo)
{
    if (pNode)
        pNode->UndoRedo(shared_from_this(), bRedo);
}

void PivotSO::Store(boost::shared_ptr<SceneArchive> pArchive, gsk::SerializerRecord* pRecord)
{
    SceneObject::Store(pArchive, pRecord);
    pRecord->SetValue("Frame", m_Frame);
    pRecord->SetValue("Radius", m_fRadius);
    if (m_pParentSO)
        pRecord->SetValue("ParentSO", m_pParentSO->GetUUID());
}

bool PivotSO::Restore(boost::shared_ptr<SceneArchive> pArchive, gsk::SerializerRecord* pRecord)
{
    if (!SceneObject::Restore(pArchive, pRecord))
        return false;
    if (!pRecord->GetValue("Frame", m_Frame, Frame3f()))
        return false;
    return pRecord->GetValue("Radius", m_fRadius, 0.05f);
}

bool PivotSO::PostRestore(boost::shared_ptr<SceneArchive>, gsk::SerializerRecord* pRecord, SORestoreRemap* pRemap)
{
    std::string sParent;
    if (!pRecord->GetValue("ParentSO", sParent))
        return true;
    if (pRemap && pRemap->pUUIDMap) {
        auto it = pRemap->pUUIDMap->find(sParent);
        if (it != pRemap->pUUIDMap->end())
            sParent = it->second;
    }
    boost::shared_ptr<Scene> pScene = GetScene();
    if (boost::shared_ptr<SceneObject> pFound = pScene ? pScene->FindSceneObjectByUUID(sParent) : nullptr) {
        auto pTransformable = boost::dynamic_pointer_cast<TransformableSceneObject>(pFound);
        lgASSERT(pTransformable);
        SetParent(pTransformable);
    }
    return true;
}

bool PivotSO::SupportsTransform() const { return false; }

bool PivotSO::SupportsLocalFrame() const { return false; }

Frame3f PivotSO::GetLocalFrame() const { return m_Frame; }

void PivotSO::SetLocalFrame(const Frame3f& frame, bool bKeepOrigin)
{
    const Frame3f before = m_Frame;
    m_Frame = frame;
    if (bKeepOrigin)
        m_Frame.Origin = before.Origin;
    PushLocalFrameChangedNode(before, m_Frame);
    m_sigChanged(shared_from_this(), SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
}

void PivotSO::ApplyTransform(boost::shared_ptr<gsk::MeshTransform>) {}

void PivotSO::PushLocalFrameChangedNode(const Frame3f& before, const Frame3f& after)
{
    if (IsHistoryLocked())
        return;
    auto pNode = boost::make_shared<TransformableSOLocalFrameChangedHistoryNode>();
    pNode->m_nSceneObjectID = GetID();
    pNode->m_frameBefore = before;
    pNode->m_frameAfter = after;
    m_sigHistoryNode(pNode);
}

void PivotSO::PushParentChangedNode(int nParentBefore, int nParentAfter)
{
    if (IsHistoryLocked())
        return;
    auto pNode = boost::make_shared<PivotSOParentChangedNode>();
    pNode->m_nSceneObjectID = GetID();
    pNode->m_nParentBefore = nParentBefore;
    pNode->m_nParentAfter = nParentAfter;
    m_sigHistoryNode(pNode);
}

void PivotSO::ClearParent()
{
    if (!m_pParentSO)
        return;
    PushParentChangedNode(IDOf(m_pParentSO), -1);
    m_parentTransformed.disconnect();
    m_parentRemoved.disconnect();
    m_pParentSO.reset();
}

void PivotSO::SetParent(boost::shared_ptr<TransformableSceneObject> pParent)
{
    if (pParent == m_pParentSO)
        return;
    if (m_pParentSO)
        ClearParent();
    if (!pParent)
        return;
    m_pParentSO = pParent;
    m_parentTransformed = pParent->m_sigTransformed.connect(
        [this](boost::shared_ptr<TransformableSceneObject> p, boost::shared_ptr<gsk::MeshTransform> t, bool b) {
            OnParentTransformed(p, t, b);
        });
    m_parentRemoved =
        pParent->m_sigRemoved.connect([this](boost::shared_ptr<SceneObject> p) { OnParentRemoved(p); });
    PushParentChangedNode(-1, IDOf(pParent));
}

void PivotSO::SetRadius(float fRadius) { m_fRadius = fRadius; }

void PivotSO::InitFrame(const Frame3f& frame) { m_Frame = frame; }

void PivotSO::OnParentTransformed(boost::shared_ptr<TransformableSceneObject>,
                                  boost::shared_ptr<gsk::MeshTransform> pTransform, bool bForward)
{
    // During undo and redo the pivot's own frame records restore it.
    if (IsHistoryLocked())
        return;
    Frame3f frame = GetLocalFrame();
    pTransform->MapFrame(frame, bForward);
    SetLocalFrame(frame, false);
}

void PivotSO::OnParentRemoved(boost::shared_ptr<SceneObject> pParent)
{
    lgASSERT(m_pParentSO == pParent);
    ClearParent();
}

// ---- history nodes ----------------------------------------------------------

int TransformableSOLocalFrameChangedHistoryNode::ContinuesStep() const { return 1; }
std::string TransformableSOLocalFrameChangedHistoryNode::GetName() const
{
    return "[TransformableSO - LocalFrame Changed]";
}
std::uint64_t TransformableSOLocalFrameChangedHistoryNode::GetMemorySize() const { return 192; }
void TransformableSOLocalFrameChangedHistoryNode::UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo)
{
    auto pTransformableSO = boost::dynamic_pointer_cast<TransformableSceneObject>(pObject);
    lgASSERT(pTransformableSO);
    if (pTransformableSO)
        pTransformableSO->SetLocalFrame(bRedo ? m_frameAfter : m_frameBefore, false);
}

int PivotSOParentChangedNode::ContinuesStep() const { return 1; }
std::string PivotSOParentChangedNode::GetName() const { return "[PivotSO - Parent Changed]"; }
std::uint64_t PivotSOParentChangedNode::GetMemorySize() const { return 16; }
void PivotSOParentChangedNode::UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo)
{
    auto pPivotSO = boost::dynamic_pointer_cast<PivotSO>(pObject);
    lgASSERT(pPivotSO);
    if (!pPivotSO)
        return;
    const int nParent = bRedo ? m_nParentAfter : m_nParentBefore;
    if (nParent == -1) {
        pPivotSO->ClearParent();
        return;
    }
    boost::shared_ptr<Scene> pScene = pPivotSO->GetScene();
    boost::shared_ptr<SceneObject> pFound = pScene ? pScene->FindSceneObjectByID(unsigned(nParent)) : nullptr;
    lgASSERT(pFound);
    auto pTransformable = boost::dynamic_pointer_cast<TransformableSceneObject>(pFound);
    lgASSERT(pTransformable);
    pPivotSO->SetParent(pTransformable);
}

} // namespace px
