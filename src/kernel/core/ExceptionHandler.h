#pragma once

#include "foundation/EVxmStatus.h"
#include "kernel/core/IService.h"

#include <functional>
#include <string>

namespace Morvik::Core {

// The callback that hands a crash report to the application's crash reporter;
// it receives the report's path.
using SendCrashDumpHandler = std::function<bool(const wchar_t*)>;

// Catches crashes of any thread (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT,
// SIGTRAP; uncaught C++ exceptions end in SIGABRT). On a crash it writes, into
// the dump folder and named after the program, the profiler's waypoint
// document ("<program>_command_log.xml") and then the crash report
// ("<program>.dmp"); with a send-crash-dump callback set it calls it with the
// report's path and ends the process with exit code 1, otherwise the signal's
// default action ends it.
class ExceptionHandler : public IService {
public:
    ExceptionHandler();
    ~ExceptionHandler() override;

    // Computes the two file paths (once; SetDumpFolder resets them) and
    // installs the crash handlers, replacing earlier ones.
    EVxmStatus Initialize() override;
    // Leaves the handlers installed.
    void Terminate() override;

    virtual const wchar_t* DumpFolder() const;
    // Stores the folder and clears both file paths until the next Initialize.
    virtual EVxmStatus SetDumpFolder(const wchar_t* folder);
    // Stores the process-wide callback, replacing the earlier one.
    virtual EVxmStatus SetSendCrashDumpHandler(const SendCrashDumpHandler& handler);

    // The process-wide paths the crash filter uses (empty before Initialize).
    static std::wstring DumpFilePath();
    static std::wstring CommandLogPath();

    // Seconds the crash filter may take before the process is ended anyway
    // (a crash inside the allocator can make the document writer hang).
    static constexpr unsigned kCrashWatchdogSeconds = 20;

private:
    std::wstring m_dumpFolder;
};

} // namespace Morvik::Core
