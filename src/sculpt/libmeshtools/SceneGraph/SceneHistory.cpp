// The scene's side of the action history: it records its own and its
// members' records as scene actions and replays them when the history
// steps over them.

#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/SceneGraph/HistoryNode.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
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
}

} // namespace px
