// The tool manager's side of the action history: it records its own stack,
// activation and sequence changes and the tools' records as tool actions,
// and replays them when the history steps over them.

#include "sculpt/libgeometry/base/FormatString.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/ToolHistoryNode.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/Core/ToolManagerHistoryNodes.h"
#include "sculpt/libmeshtools/Core/ToolSequenceAction.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include <boost/make_shared.hpp>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/ToolManager";
constexpr int kApplicationState = 1;

} // namespace

int ToolActivationChangeHistoryNode::ContinuesStep() const { return kApplicationState; }

std::string ToolActivationChangeHistoryNode::GetName() const
{
    return gsk::FormatString("[ToolManager - Activation Changed - %s %s]", bActivated ? "Activated" : "Deactivated",
                             Tool::TypeToString(nToolType).c_str());
}

int ToolStackChangeHistoryNode::ContinuesStep() const { return kApplicationState; }

std::string ToolStackChangeHistoryNode::GetName() const
{
    return gsk::FormatString("[ToolManager - Stack Changed - %s %s]", bPushed ? "Pushed" : "Popped",
                             Tool::TypeToString(nToolType).c_str());
}

boost::shared_ptr<MeshToolsContext> ToolManager::GetContext() const { return m_pContext.lock(); }

boost::shared_ptr<ActionHistory> ToolManager::GetActionHistory() const
{
    boost::shared_ptr<MeshToolsContext> pContext = m_pContext.lock();
    return pContext ? pContext->GetActionHistory() : nullptr;
}

bool ToolManager::IsHistoryStepping() const
{
    boost::shared_ptr<ActionHistory> pHistory = GetActionHistory();
    return pHistory && pHistory->IsStepping();
}

boost::shared_ptr<Tool> ToolManager::ActiveTool() const
{
    return m_vStack.empty() ? nullptr : m_vStack.back().pTool;
}

void ToolManager::RecordStackChange(bool bPushed, bool bTransient)
{
    if (IsHistoryStepping() || m_vStack.empty())
        return;
    const ToolStackEntry& top = m_vStack.back();
    // The transient mark belongs to the push of a transient tool only.
    if (bTransient && (!bPushed || !top.pTool || !top.pTool->IsTransient()))
        lgASSERT(false);
    auto pNode = boost::make_shared<ToolStackChangeHistoryNode>();
    pNode->bPushed = bPushed;
    pNode->bTransient = bTransient;
    pNode->nToolType = top.nToolType;
    for (const auto& pTarget : top.vTargets)
        if (pTarget)
            pNode->vTargetIDs.push_back(pTarget->GetID());
    PushHistoryNode(pNode);
}

void ToolManager::RecordActivationChange(bool bActivated)
{
    if (IsHistoryStepping() || m_vStack.empty())
        return;
    auto pNode = boost::make_shared<ToolActivationChangeHistoryNode>();
    pNode->nToolType = m_vStack.back().nToolType;
    pNode->bActivated = bActivated;
    PushHistoryNode(pNode);
}

void ToolManager::RecordTransientActivation()
{
    if (IsHistoryStepping() || m_vStack.empty())
        return;
    auto pNode = boost::make_shared<TransientToolActivatedHistoryNode>();
    pNode->nToolType = m_vStack.back().nToolType;
    PushHistoryNode(pNode);
}

void ToolManager::RecordSequenceActionChange(bool bPushed, const boost::shared_ptr<ToolSequenceAction>& pAction)
{
    if (IsHistoryStepping() || !pAction)
        return;
    auto pNode = boost::make_shared<ToolSequenceActionChangedHistoryNode>();
    pNode->bPushed = bPushed;
    pNode->pAction = pAction->Clone();
    PushHistoryNode(pNode);
}

void ToolManager::PushHistoryNode(boost::shared_ptr<HistoryNode> pNode)
{
    boost::shared_ptr<ActionHistory> pHistory = GetActionHistory();
    if (!pNode || !pHistory || pHistory->IsStepping())
        return;
    pHistory->PushAction(boost::make_shared<ActionHistoryNode>(ActionHistoryNode::ToolAction, pNode));
}

void ToolManager::UndoHistoryNode(boost::shared_ptr<HistoryNode> pNode)
{
    if (auto pToolNode = boost::dynamic_pointer_cast<ToolHistoryNode>(pNode)) {
        if (boost::shared_ptr<Tool> pTool = ActiveTool())
            pTool->ApplyHistoryNode(pToolNode, false);
    } else if (auto pStack = boost::dynamic_pointer_cast<ToolStackChangeHistoryNode>(pNode)) {
        if (pStack->bTransient) {
            boost::shared_ptr<Tool> pTool = ActiveTool();
            if (pTool && pTool->GetToolType() == pStack->nToolType)
                PopTool(true, false);
        } else if (pStack->bPushed) {
            PopTool(true, false);
        } else {
            RecreateToolFromNode(pStack);
        }
    } else if (auto pActivation = boost::dynamic_pointer_cast<ToolActivationChangeHistoryNode>(pNode)) {
        if (pActivation->bActivated)
            DeactivateTopTool(false);
        else if (ActivateTopTool(false))
            ActiveTool()->PostActivate();
    } else if (auto pTransient = boost::dynamic_pointer_cast<TransientToolActivatedHistoryNode>(pNode)) {
        boost::shared_ptr<Tool> pTool = ActiveTool();
        if (pTool && pTool->GetToolType() == pTransient->nToolType)
            DeactivateTopTool(false);
    } else if (auto pSequence = boost::dynamic_pointer_cast<ToolSequenceActionChangedHistoryNode>(pNode)) {
        if (pSequence->bPushed)
            PopToolSequenceAction();
        else if (pSequence->pAction)
            PushToolSequenceAction(pSequence->pAction->Clone());
    }
}

void ToolManager::RedoHistoryNode(boost::shared_ptr<HistoryNode> pNode)
{
    if (auto pToolNode = boost::dynamic_pointer_cast<ToolHistoryNode>(pNode)) {
        if (boost::shared_ptr<Tool> pTool = ActiveTool())
            pTool->ApplyHistoryNode(pToolNode, true);
    } else if (auto pStack = boost::dynamic_pointer_cast<ToolStackChangeHistoryNode>(pNode)) {
        if (pStack->bTransient)
            return;
        if (pStack->bPushed)
            RecreateToolFromNode(pStack);
        else
            PopTool(true, false);
    } else if (auto pActivation = boost::dynamic_pointer_cast<ToolActivationChangeHistoryNode>(pNode)) {
        if (!pActivation->bActivated)
            DeactivateTopTool(false);
        else if (ActivateTopTool(false))
            ActiveTool()->PostActivate();
    } else if (boost::dynamic_pointer_cast<TransientToolActivatedHistoryNode>(pNode)) {
        return;
    } else if (auto pSequence = boost::dynamic_pointer_cast<ToolSequenceActionChangedHistoryNode>(pNode)) {
        if (!pSequence->bPushed)
            PopToolSequenceAction();
        else if (pSequence->pAction)
            PushToolSequenceAction(pSequence->pAction->Clone());
    }
}

void ToolManager::RecreateToolFromNode(boost::shared_ptr<ToolStackChangeHistoryNode> pNode)
{
    if (!pNode)
        return;
    boost::shared_ptr<MeshToolsContext> pContext = GetContext();
    boost::shared_ptr<Scene> pScene = pContext ? pContext->GetScene() : nullptr;
    ObjectList vObjects;
    bool bAllFound = true;
    for (unsigned nID : pNode->vTargetIDs) {
        boost::shared_ptr<SceneObject> pObject = pScene ? pScene->FindSceneObjectByID(nID) : nullptr;
        if (pObject)
            vObjects.push_back(pObject);
        else
            bAllFound = false;
    }
    if (!bAllFound) {
        // A drag-and-drop tool whose decal went away gets a new decal on its
        // remaining mesh; every other tool cannot be recreated.
        const bool bDragDrop =
            pNode->nToolType == Tool::DRAGDROP_TOOL || pNode->nToolType == Tool::DRAGDROP_SOLID_TOOL;
        if (!bDragDrop || vObjects.size() != 1 || !pScene)
            return;
        boost::shared_ptr<SceneObject> pDecal = pScene->AddDecal(vObjects.front(), false);
        if (!pDecal)
            return;
        vObjects.push_back(pDecal);
    }
    if (boost::shared_ptr<Tool> pTool = CreateTool(pNode->nToolType, vObjects))
        PushTool(pTool, vObjects, true);
}

} // namespace px
