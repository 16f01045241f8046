#pragma once

// The process's crash-report writer thread. Started once at start-up, it
// waits on a pipe; a crash handler hands it a report to write and waits for
// its answer, so that the report is written on a healthy stack with all
// signals blocked, while the crashing thread only captures its backtrace.
// Without a running writer (not started, or in a child made by fork, or when
// the writer itself crashed or does not answer in time) the report is written
// in place by the calling thread with the same signal-safe code.

#include "platform/win/CrashContext.h"

namespace platform::win {

class CrashReportWriter {
public:
    // Starts the writer thread; does nothing when it already runs.
    // Not signal-safe: call at start-up.
    static bool start();
    // Stops and joins the writer thread (start-up and tests only).
    static void stop();
    static bool isRunning();

    // Writes the report as writeCrashReport (CrashReport.h) does, through the
    // writer thread when it can. Async-signal-safe. Returns true when the
    // complete report is in place.
    static bool write(const char* path, const CrashContext* context, void* const* frames, int frameCount) noexcept;
};

} // namespace platform::win
