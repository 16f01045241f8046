#pragma once

// The crash report that stands in for a mini-dump on this platform: a text
// file ("MRVDUMP 1") holding the signal, fault address, thread, registers, the
// crashing thread's stack as return addresses with module and offset (ready
// for addr2line), and a copy of the process's memory map. Its last line is
// "end of report"; a report without it is never left behind.

#include "platform/win/CrashContext.h"

namespace platform::win {

inline constexpr int kMaxCrashFrames = 64;
inline constexpr int kMaxCrashPathBytes = 4096;

// Return addresses of the calling thread's stack, innermost first.
// Async-signal-safe (the unwinder is loaded when the library is).
int captureBacktrace(void** frames, int capacity) noexcept;

// Writes a report to `path` (UTF-8): first into "<path>.<tid>.partial" in the
// same folder, renamed over `path` once every byte is written and flushed to
// disk; a report that cannot be written completely is removed. `context` may
// be null (no crash information); `frames` may be null when frameCount is 0.
// Async-signal-safe: no allocation, no locks, only system calls.
// Returns true when the complete report is in place.
bool writeCrashReport(const char* path, const CrashContext* context, void* const* frames, int frameCount) noexcept;

} // namespace platform::win
