#include "sculpt/libmeshtools/EditTools/ToolStateChange.h"

namespace px {

// Children are replayed first to last in both directions, and a failed child
// does not stop the others: the history ignores the result, so every child
// must get its chance to act.
bool ToolStateCompositeChange::Apply(boost::shared_ptr<Tool> pTool)
{
    bool bResult = true;
    for (const auto& pChild : m_vChildren)
        bResult = pChild->Apply(pTool) && bResult;
    return bResult;
}

bool ToolStateCompositeChange::Revert(boost::shared_ptr<Tool> pTool)
{
    bool bResult = true;
    for (const auto& pChild : m_vChildren)
        bResult = pChild->Revert(pTool) && bResult;
    return bResult;
}

std::string ToolStateCompositeChange::ToString() const
{
    std::string sText = "{ [CompositeChange] ";
    for (const auto& pChild : m_vChildren)
        sText += pChild->ToString() + " ";
    return sText + "}";
}

void ToolStateCompositeChange::Append(boost::shared_ptr<ToolStateChange> pChild)
{
    m_vChildren.push_back(std::move(pChild));
}

} // namespace px
