#pragma once
// Where tools report errors: fatal, abort-or-continue (true goes on) and
// warnings, each with the tool and its own code; and yes/no questions.

#include <boost/shared_ptr.hpp>

#include <string>

namespace px {

class Tool;

class ToolErrorHandler
{
public:
    virtual ~ToolErrorHandler() = default;
    virtual void OnFatalError(boost::shared_ptr<Tool> pTool, int nCode) = 0;
    virtual bool OnAbortContinueError(boost::shared_ptr<Tool> pTool, int nCode) = 0;
    virtual void OnWarning(boost::shared_ptr<Tool> pTool, int nCode) = 0;
    // The base answers yes without asking anyone.
    virtual bool AskQuestion(const std::string& sQuestion);
};

// Logs each report to the library's debug log; aborts on abort-or-continue.
class GenericToolErrorHandler : public ToolErrorHandler
{
public:
    void OnFatalError(boost::shared_ptr<Tool> pTool, int nCode) override;
    bool OnAbortContinueError(boost::shared_ptr<Tool> pTool, int nCode) override;
    void OnWarning(boost::shared_ptr<Tool> pTool, int nCode) override;
};

} // namespace px
