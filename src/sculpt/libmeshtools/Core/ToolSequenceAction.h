#pragma once
// What starts the next tool when one closes with "continue the sequence";
// hosts supply the actions. The history records that queue and transient
// activations leave.

#include "sculpt/libmeshtools/SceneGraph/HistoryNode.h"

#include <vector>

namespace px {

class Tool;
class ToolManager;

class ToolSequenceAction
{
public:
    virtual ~ToolSequenceAction() = default;
    virtual std::string GetName() const;
    // Starts the next tool (normally through ToolManager::ActivateTool) and
    // returns it; empty when it starts none.
    virtual boost::shared_ptr<Tool> Execute(boost::shared_ptr<Tool> pResultTool,
                                            boost::shared_ptr<ToolManager> pManager,
                                            const std::vector<boost::shared_ptr<Tool>>& vPreviousTools) = 0;
    virtual boost::shared_ptr<ToolSequenceAction> Clone() const = 0;
};

class ToolSequenceActionChangedHistoryNode : public HistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;

    bool bPushed = false;
    boost::shared_ptr<ToolSequenceAction> pAction;
};

class TransientToolActivatedHistoryNode : public HistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;

    int nToolType = 0;
};

} // namespace px
