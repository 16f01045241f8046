#pragma once
// The tool manager's undo records of tool activation and stack changes.

#include "sculpt/libmeshtools/SceneGraph/HistoryNode.h"

#include <vector>

namespace px {

class ToolActivationChangeHistoryNode : public HistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;

    int nToolType = 0;
    bool bActivated = false;
};

class ToolStackChangeHistoryNode : public HistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;

    bool bPushed = false;
    bool bTransient = false;
    int nToolType = 0;
    std::vector<unsigned> vTargetIDs;
};

} // namespace px
