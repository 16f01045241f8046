#pragma once
// A change of a tool's own state that can be undone and redone; the tool is
// handed in at every replay.

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace px {

class Tool;

class ToolStateChange
{
public:
    virtual ~ToolStateChange() = default;
    // Redo; false when the change cannot be applied to this tool.
    virtual bool Apply(boost::shared_ptr<Tool> pTool) = 0;
    // Undo; same convention.
    virtual bool Revert(boost::shared_ptr<Tool> pTool) = 0;
    virtual std::string ToString() const = 0;
};

class ToolStateCompositeChange : public ToolStateChange
{
public:
    bool Apply(boost::shared_ptr<Tool> pTool) override;
    bool Revert(boost::shared_ptr<Tool> pTool) override;
    std::string ToString() const override;
    virtual void Append(boost::shared_ptr<ToolStateChange> pChild);

private:
    std::vector<boost::shared_ptr<ToolStateChange>> m_vChildren;
};

} // namespace px
