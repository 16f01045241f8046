#include "platform/win/CrashSignalHandler.h"

#include <atomic>
#include <csignal>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::win {
namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr int kSignalCount = sizeof kCrashSignals / sizeof kCrashSignals[0];
constexpr std::size_t kAlternateStackBytes = 256 * 1024;

// Process-wide handler state.
std::atomic<CrashCallback> crashCallback{nullptr};
std::atomic<long> crashingThread{0};
struct sigaction previousActions[kSignalCount];
std::atomic<bool> installed{false};

void endWithDefaultAction(int signalNumber) noexcept
{
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signalNumber, &fallback, nullptr);
    // Pending until the handler returns (the signal is blocked inside it);
    // then the default action ends the process. A fault returning to its
    // instruction would raise again anyway.
    ::raise(signalNumber);
}

void onCrashSignal(int signalNumber, siginfo_t* info, void* machineContext)
{
    const long self = static_cast<long>(::syscall(SYS_gettid));
    long expected = 0;
    if (!crashingThread.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            endWithDefaultAction(signalNumber); // crashed again inside the callback
            return;
        }
        while (true) ::pause(); // another thread is reporting; it ends the process
    }
    const CrashContext context = makeCrashContext(signalNumber, info, machineContext);
    if (CrashCallback callback = crashCallback.load()) callback(context);
    endWithDefaultAction(signalNumber);
}

struct AlternateStack {
    void* memory = nullptr;

    ~AlternateStack()
    {
        if (memory == nullptr) return;
        stack_t off {};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        ::munmap(memory, kAlternateStackBytes);
    }
};

thread_local AlternateStack threadAlternateStack;

} // namespace

bool installAlternateSignalStack()
{
    if (threadAlternateStack.memory != nullptr) return true;
    void* memory = ::mmap(nullptr, kAlternateStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return false;
    stack_t stack {};
    stack.ss_sp = memory;
    stack.ss_size = kAlternateStackBytes;
    if (::sigaltstack(&stack, nullptr) != 0) {
        ::munmap(memory, kAlternateStackBytes);
        return false;
    }
    threadAlternateStack.memory = memory;
    return true;
}

bool installCrashSignalHandlers(CrashCallback callback)
{
    crashCallback = callback;
    crashingThread = 0;
    installAlternateSignalStack();
    bool allInstalled = true;
    const bool first = !installed.exchange(true);
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction action {};
        action.sa_sigaction = onCrashSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        if (::sigaction(kCrashSignals[i], &action, first ? &previousActions[i] : nullptr) != 0) allInstalled = false;
    }
    return allInstalled;
}

void restoreCrashSignalHandlers()
{
    if (!installed.exchange(false)) return;
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kCrashSignals[i], &previousActions[i], nullptr);
    crashCallback = nullptr;
    crashingThread = 0;
}

} // namespace platform::win
