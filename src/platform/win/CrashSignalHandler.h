#pragma once

// Process-wide crash signal handlers: SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT and SIGTRAP. On the first crash the callback runs on the crashing
// thread, inside the signal handler, so it must keep to async-signal-safe
// work (write a report with CrashReportWriter::write or WinUtil::DumpMiniDump,
// _exit). When the callback returns, the signal's default action ends the
// process (core dump or kill by signal), as an unhandled crash would. A crash
// of the same thread inside the callback goes straight to the default action;
// a crash of another thread meanwhile waits for the first to finish.

#include "platform/win/CrashContext.h"

namespace platform::win {

using CrashCallback = void (*)(const CrashContext& context);

// Installs the handlers (replacing the callback of an earlier call) and gives
// the calling thread an alternate signal stack. Returns false when a handler
// could not be installed.
bool installCrashSignalHandlers(CrashCallback callback);

// Puts back the handlers that were in place before the first install.
void restoreCrashSignalHandlers();

// Gives the calling thread its own alternate signal stack, so that a stack
// overflow on it still reaches the handler; freed when the thread ends.
bool installAlternateSignalStack();

} // namespace platform::win
