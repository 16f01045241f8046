// The scene's side of the action history: it records its own and its
// members' records as scene actions and replays them when the history
// steps over them.

#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/SceneGraph/HistoryNode.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/libmeshtools/SceneGraph/SceneHistoryNodes.h"
#include "sculpt/libmeshtools/SelectionTools/PersistentTriangleSelection.h"

#include <boost/make_shared.hpp>

namespace px {
namespace {

boost::shared_ptr<ActionHistory> HistoryOf(const boost::weak_ptr<MeshToolsContext>& pContext)
{
    boost::shared_ptr<MeshToolsContext> pLocked = pContext.lock();
    return pLocked ? pLocked->GetActionHistory() : nullptr;
}

} // namespace

bool Scene::IsHistoryStepping() const
{
    boost::shared_ptr<ActionHistory> pHistory = HistoryOf(m_pContext);
    return pHistory && pHistory->IsStepping();
}

void Scene::PushHistoryNode(boost::shared_ptr<HistoryNode> pNode)
{
    boost::shared_ptr<ActionHistory> pHistory = HistoryOf(m_pContext);
    if (!pNode || !pHistory || pHistory->IsStepping())
        return;
    pHistory->PushAction(boost::make_shared<ActionHistoryNode>(ActionHistoryNode::SceneAction, pNode));
}

void Scene::UndoHistoryNode(boost::shared_ptr<HistoryNode> pNode) { ReplayHistoryNode(pNode, false); }

void Scene::RedoHistoryNode(boost::shared_ptr<HistoryNode> pNode) { ReplayHistoryNode(pNode, true); }

void Scene::ReplayHistoryNode(const boost::shared_ptr<HistoryNode>& pNode, bool bRedo)
{
    if (auto pSONode = boost::dynamic_pointer_cast<SOHistoryNode>(pNode)) {
        // The record names its object by ID; an object no longer in the
        // scene has nothing to replay.
        if (boost::shared_ptr<SceneObject> pObject = FindSceneObjectByID(pSONode->m_nSceneObjectID))
            pObject->ApplyHistoryNode(pSONode, bRedo);
        return;
    }
    if (auto pSelectionNode = boost::dynamic_pointer_cast<SceneTriSelHistoryNode>(pNode)) {
        pSelectionNode->Apply(bRedo);
        return;
    }
    const boost::shared_ptr<Scene> pSelf = shared_from_this();
    if (auto p = boost::dynamic_pointer_cast<SOExistenceChangedNode>(pNode))
        p->UndoRedo(pSelf, bRedo);
    else if (auto p = boost::dynamic_pointer_cast<SOSelectionChangedNode>(pNode))
        p->UndoRedo(pSelf, bRedo);
    else if (auto p = boost::dynamic_pointer_cast<ProjectionTargetChangedNode>(pNode))
        p->UndoRedo(pSelf, bRedo);
    else if (auto p = boost::dynamic_pointer_cast<SceneObjectNameChangedNode>(pNode))
        p->UndoRedo(pSelf, bRedo);
    else if (auto p = boost::dynamic_pointer_cast<SceneTransformChangedNode>(pNode))
        p->UndoRedo(pSelf, bRedo);
}

// ---- record makers ----------------------------------------------------------

namespace {

template <typename Node>
boost::shared_ptr<Node> Pushed(Scene& scene, const boost::shared_ptr<Node>& pNode)
{
    scene.PushHistoryNode(pNode);
    return pNode;
}

} // namespace

boost::shared_ptr<HistoryNode> Scene::RecordExistenceChanged(const boost::shared_ptr<SceneObject>& pObject, bool bAdded)
{
    if (IsHistoryStepping())
        return nullptr;
    auto pNode = boost::make_shared<SOExistenceChangedNode>();
    pNode->m_pObject = pObject;
    pNode->m_bAdded = bAdded;
    return Pushed(*this, pNode);
}

boost::shared_ptr<HistoryNode> Scene::RecordSelectionChanged(std::vector<boost::shared_ptr<SceneObject>> vSelected,
                                                             std::vector<boost::shared_ptr<SceneObject>> vDeselected)
{
    if (IsHistoryStepping())
        return nullptr;
    auto pNode = boost::make_shared<SOSelectionChangedNode>();
    pNode->m_vSelected = std::move(vSelected);
    pNode->m_vDeselected = std::move(vDeselected);
    return Pushed(*this, pNode);
}

boost::shared_ptr<HistoryNode> Scene::RecordProjectionTargetChanged(const boost::shared_ptr<SceneObject>& pOld,
                                                                    const boost::shared_ptr<SceneObject>& pNew)
{
    if (IsHistoryStepping())
        return nullptr;
    auto pNode = boost::make_shared<ProjectionTargetChangedNode>();
    pNode->m_pOldTarget = pOld;
    pNode->m_pNewTarget = pNew;
    return Pushed(*this, pNode);
}

boost::shared_ptr<HistoryNode> Scene::RecordNameChanged(unsigned nObjectID, const std::u16string& sOld,
                                                        const std::u16string& sNew)
{
    if (IsHistoryStepping())
        return nullptr;
    auto pNode = boost::make_shared<SceneObjectNameChangedNode>();
    pNode->m_nObjectID = nObjectID;
    pNode->m_sOldName = sOld;
    pNode->m_sNewName = sNew;
    return Pushed(*this, pNode);
}

boost::shared_ptr<HistoryNode> Scene::RecordTransformChanged(const gsk::MeshFileTransform& oldTransform,
                                                             const gsk::MeshFileTransform& newTransform)
{
    if (IsHistoryStepping())
        return nullptr;
    auto pNode = boost::make_shared<SceneTransformChangedNode>();
    pNode->m_oldTransform = oldTransform;
    pNode->m_newTransform = newTransform;
    return Pushed(*this, pNode);
}

} // namespace px
