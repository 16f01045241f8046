#pragma once

namespace platform::win {

// What the crash handler knows about a crash: the signal and, for a fault,
// its code and address, and the interrupted thread's machine context (the
// ucontext_t handed to an SA_SIGINFO handler). Plays the part that exception
// pointers play on other systems; a zero signal number means "no crash
// information", as when a report is asked for outside a crash.
struct CrashContext {
    int signalNumber = 0;
    int signalCode = 0;
    const void* faultAddress = nullptr;
    const void* machineContext = nullptr;
    long threadId = 0; // the crashing thread (0: the thread that writes the report)
};

// Builds a context from the three arguments of an SA_SIGINFO handler
// (siginfo_t*, ucontext_t*), for the calling thread; either pointer may be
// null. Async-signal-safe.
CrashContext makeCrashContext(int signalNumber, const void* signalInfo, const void* machineContext) noexcept;

} // namespace platform::win
