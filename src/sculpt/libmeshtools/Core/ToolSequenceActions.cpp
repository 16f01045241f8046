// The queue of follow-up actions that start the next tool when one closes
// with "continue", and the records of its changes.

#include "sculpt/libgeometry/base/FormatString.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/Core/ToolSequenceAction.h"

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/ToolManager";
constexpr int kApplicationState = 1;

} // namespace

std::string ToolSequenceAction::GetName() const { return "SequenceAction"; }

int ToolSequenceActionChangedHistoryNode::ContinuesStep() const { return kApplicationState; }

std::string ToolSequenceActionChangedHistoryNode::GetName() const
{
    return gsk::FormatString("[ToolManager - ToolSequenceAction Change - %s %s]", bPushed ? "Pushed" : "Popped",
                             pAction ? pAction->GetName().c_str() : "");
}

int TransientToolActivatedHistoryNode::ContinuesStep() const { return kApplicationState; }

std::string TransientToolActivatedHistoryNode::GetName() const { return "[ToolManager - Transient Tool Activated]"; }

bool ToolManager::PushToolSequenceAction(boost::shared_ptr<ToolSequenceAction> pAction)
{
    if (!m_vSequenceActions.empty()) {
        DebugPrintf("[TODO] ToolManager::PushToolSequenceAction - sequence actions stack is not cleared!\n");
        m_vSequenceActions.clear();
    }
    m_vSequenceActions.push_back(pAction);
    RecordSequenceActionChange(true, pAction);
    return true;
}

void ToolManager::AddToolSequenceAction(boost::shared_ptr<ToolSequenceAction> pAction)
{
    lgASSERT(HaveActiveTool());
    PushToolSequenceAction(pAction);
}

boost::shared_ptr<ToolSequenceAction> ToolManager::PopToolSequenceAction()
{
    if (m_vSequenceActions.empty())
        return nullptr;
    boost::shared_ptr<ToolSequenceAction> pAction = m_vSequenceActions.front();
    m_vSequenceActions.pop_front();
    RecordSequenceActionChange(false, pAction);
    return pAction;
}

boost::shared_ptr<Tool> ToolManager::RunNextToolSequenceAction(const std::vector<boost::shared_ptr<Tool>>& vPreviousTools)
{
    boost::shared_ptr<ToolSequenceAction> pAction = PopToolSequenceAction();
    if (!pAction)
        return nullptr;
    boost::shared_ptr<Tool> pResult = vPreviousTools.empty() ? nullptr : vPreviousTools.back();
    return pAction->Execute(pResult, shared_from_this(), vPreviousTools);
}

} // namespace px
