#include "sculpt/libmeshtools/Core/ToolErrorHandler.h"

#include "sculpt/libgeometry/debug/DebugPrintf.h"

namespace px {

bool ToolErrorHandler::AskQuestion(const std::string&) { return true; }

void GenericToolErrorHandler::OnFatalError(boost::shared_ptr<Tool>, int nCode)
{
    DebugPrintf("[GenericToolErrorHandler] got Fatal error %d\n", nCode);
}

bool GenericToolErrorHandler::OnAbortContinueError(boost::shared_ptr<Tool>, int nCode)
{
    DebugPrintf("[GenericToolErrorHandler] got AbortContinue error %d (automatically aborting)\n", nCode);
    return false;
}

void GenericToolErrorHandler::OnWarning(boost::shared_ptr<Tool>, int nCode)
{
    DebugPrintf("[GenericToolErrorHandler] got Warning %d\n", nCode);
}

} // namespace px
