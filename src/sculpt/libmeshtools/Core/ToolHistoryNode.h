#pragma once
// The base of the undo records a tool makes; the tool is handed to the node
// at every replay.

#include "sculpt/libmeshtools/SceneGraph/HistoryNode.h"

namespace px {

class Tool;
class ToolStateChange;

class ToolHistoryNode : public HistoryNode
{
public:
    // bRedo true re-does the recorded change on the tool, false undoes it.
    virtual void Apply(boost::shared_ptr<Tool> pTool, bool bRedo) = 0;
};

// Wraps one tool state change; the state type is given at construction.
class ToolStateChangedHistoryNode : public ToolHistoryNode
{
public:
    ToolStateChangedHistoryNode(int nStateType, boost::shared_ptr<ToolStateChange> pChange);
    int ContinuesStep() const override;
    // "[ToolStateChanged - %s]" with the change's text.
    std::string GetName() const override;
    void Apply(boost::shared_ptr<Tool> pTool, bool bRedo) override;

    int nStateType;
    boost::shared_ptr<ToolStateChange> pChange;
};

} // namespace px
