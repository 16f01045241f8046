#include "kernel/core/ExceptionHandler.h"

#include "common/util/FileUtil.h"
#include "common/util/Util.h"
#include "common/util/WinUtil.h"
#include "kernel/core/Kernel.h"
#include "platform/win/CrashReportWriter.h"
#include "platform/win/CrashSignalHandler.h"

#include <cstdlib>
#include <unistd.h>

namespace Morvik::Core {
namespace {

// Written on the main thread at start-up, read by the crash filter on the
// crashing thread.
struct CrashState {
    std::wstring dumpFilePath;
    std::wstring commandLogPath;
    SendCrashDumpHandler sendCrashDump;
};

CrashState& crashState()
{
    static CrashState* const state = new CrashState; // must outlive static teardown: a crash can come late
    return *state;
}

void saveCommandLog(const std::wstring& path) noexcept
{
    if (path.empty())
        return;
    try {
        Kernel::Instance().SaveWaypointsToXml(path.c_str());
    } catch (...) {
        // The crash report and the callback matter more than the document.
    }
}

void crashFilter(const platform::win::CrashContext& context)
{
    ::alarm(ExceptionHandler::kCrashWatchdogSeconds);
    const CrashState& state = crashState();
    saveCommandLog(state.commandLogPath);
    WinUtil::DumpMiniDump(&context, state.dumpFilePath.empty() ? nullptr : state.dumpFilePath.c_str());
    if (!state.sendCrashDump)
        return; // the signal's default action ends the process
    try {
        state.sendCrashDump(state.dumpFilePath.c_str());
    } catch (...) {
    }
    ::_exit(1);
}

void startReportWriter()
{
    // The writer thread writes reports on a healthy stack; it must be joined
    // before the process's static objects go, or a normal exit would abort.
    static const bool stopAtExit = std::atexit([] { platform::win::CrashReportWriter::stop(); }) == 0;
    (void)stopAtExit;
    platform::win::CrashReportWriter::start();
}

} // namespace

ExceptionHandler::ExceptionHandler() = default;
ExceptionHandler::~ExceptionHandler() = default;

EVxmStatus ExceptionHandler::Initialize()
{
    CrashState& state = crashState();
    if (!state.dumpFilePath.empty())
        return VXM_STATUS_SUCCESS;
    const std::wstring processName = Objects::Util::GetCurrentProcessName();
    std::wstring dumpFile = processName + L".dmp";
    std::wstring commandLog = processName + L"_command_log.xml";
    if (!m_dumpFolder.empty()) {
        dumpFile = Objects::FileUtil::Combine(m_dumpFolder, dumpFile);
        commandLog = Objects::FileUtil::Combine(m_dumpFolder, commandLog);
    }
    state.dumpFilePath = dumpFile;
    state.commandLogPath = commandLog;
    startReportWriter();
    platform::win::installCrashSignalHandlers(&crashFilter);
    return VXM_STATUS_SUCCESS;
}

void ExceptionHandler::Terminate() {}

const wchar_t* ExceptionHandler::DumpFolder() const
{
    return m_dumpFolder.c_str();
}

EVxmStatus ExceptionHandler::SetDumpFolder(const wchar_t* folder)
{
    m_dumpFolder = folder ? folder : L"";
    crashState().dumpFilePath.clear();
    crashState().commandLogPath.clear();
    return VXM_STATUS_SUCCESS;
}

EVxmStatus ExceptionHandler::SetSendCrashDumpHandler(const SendCrashDumpHandler& handler)
{
    crashState().sendCrashDump = handler;
    return VXM_STATUS_SUCCESS;
}

std::wstring ExceptionHandler::DumpFilePath()
{
    return crashState().dumpFilePath;
}

std::wstring ExceptionHandler::CommandLogPath()
{
    return crashState().commandLogPath;
}

} // namespace Morvik::Core
