// The tool manager's memory question and execution control.

#include "sculpt/libgeometry/base/FormatString.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/ToolErrorHandler.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/ToolManager";

} // namespace

void ToolManager::EnableMemoryWarning(bool bEnable) { m_bMemoryWarningEnabled = bEnable; }

void ToolManager::SetMemoryWarningThreshold(std::uint64_t nBytes) { m_nMemoryWarningThreshold = nBytes; }

bool ToolManager::ConfirmMemoryUse(std::uint64_t nBytes)
{
    if (!m_pErrorHandler || !m_bMemoryWarningEnabled || nBytes < m_nMemoryWarningThreshold)
        return true;
    const std::string sQuestion =
        gsk::FormatString("This operation may require over %.2f MB of RAM. Are you sure you want to continue?",
                          double(nBytes) / 1048576.0);
    return m_pErrorHandler->AskQuestion(sQuestion);
}

bool ToolManager::ExecuteFunction(boost::function<bool()> function, bool bFlag)
{
    lgASSERT(m_bInToolActivation == false);
    if (!m_pExecutor)
        return function();
    std::lock_guard<std::mutex> lock(m_ExecutionMutex);
    return m_pExecutor->ExecuteFunction(function, bFlag);
}

void ToolManager::ExecuteFunction(boost::function<void()> function, bool bFlag)
{
    lgASSERT(m_bInToolActivation == false);
    if (!m_pExecutor) {
        function();
        return;
    }
    std::lock_guard<std::mutex> lock(m_ExecutionMutex);
    m_pExecutor->ExecuteFunction(function, bFlag);
}

void ToolManager::LockContext()
{
    if (boost::shared_ptr<MeshToolsContext> pContext = GetContext())
        pContext->LockMutex();
}

void ToolManager::UnlockContext()
{
    if (boost::shared_ptr<MeshToolsContext> pContext = GetContext())
        pContext->UnlockMutex();
}

bool ToolManager::IsExecuting()
{
    if (!m_ExecutionMutex.try_lock())
        return true;
    m_ExecutionMutex.unlock();
    return false;
}

void ToolManager::WaitForExecution()
{
    std::lock_guard<std::mutex> lock(m_ExecutionMutex);
}

} // namespace px
