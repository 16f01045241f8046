// The tool manager's side of the action history: it records tool records as
// tool actions and replays them when the history steps over them.

#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/ToolHistoryNode.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"

#include <boost/make_shared.hpp>

namespace px {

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
    }
}

void ToolManager::RedoHistoryNode(boost::shared_ptr<HistoryNode> pNode)
{
    if (auto pToolNode = boost::dynamic_pointer_cast<ToolHistoryNode>(pNode)) {
        if (boost::shared_ptr<Tool> pTool = ActiveTool())
            pTool->ApplyHistoryNode(pToolNode, true);
    }
}

} // namespace px
