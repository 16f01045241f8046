#pragma once

// Crash dumps and the volume test.
//
// DumpMiniDump writes this platform's crash report (see
// platform/win/CrashReport.h for its content) in place of a mini-dump. It is
// meant to be called from a crash signal handler and is async-signal-safe: it
// allocates nothing, takes no lock and uses only system calls. Typical use in
// a handler installed with SA_SIGINFO | SA_ONSTACK:
//
//     void onCrash(int signal, siginfo_t* info, void* context)
//     {
//         const auto pointers = platform::win::makeCrashContext(signal, info, context);
//         Morvik::WinUtil::DumpMiniDump(&pointers, dumpPath);   // dumpPath: const wchar_t*
//         ...
//     }
//
// or through platform::win::installCrashSignalHandlers with a callback that
// receives the context ready-made. When platform::win::CrashReportWriter was
// started at start-up, the report is written by that thread (on its own
// stack, signals blocked) while the crashing thread waits; otherwise it is
// written by the calling thread.

#include "platform/win/CrashContext.h"

#include <string>

namespace Morvik {

class WinUtil {
public:
    // What the crash handler knows about the crash (null: no crash details).
    using ExceptionPointers = platform::win::CrashContext;

    // Writes a crash report of the running process with the calling thread's
    // backtrace to `path` ("minidump.dmp" in the current folder when null),
    // replacing an older file. The report appears under its name only when
    // complete; when the folder is missing, the file cannot be created or a
    // write fails, nothing is left behind and nothing is reported.
    static void DumpMiniDump(const ExceptionPointers* exceptionPointers, const wchar_t* path) noexcept;

    // True when the volume holding the absolute path reports a file system
    // other than FAT32; false for relative and empty paths and when the
    // volume cannot be queried.
    static bool IsNTFSDrive(const std::wstring& path);

    WinUtil() = default;
    WinUtil(const WinUtil&) = default;
    WinUtil& operator=(const WinUtil&) { return *this; }
    WinUtil& operator=(WinUtil&&) noexcept { return *this; }
};

} // namespace Morvik
