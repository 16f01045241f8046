#include "platform/win/CrashReport.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace platform::win {
namespace {

// backtrace() loads the unwinder on its first call, which allocates; doing
// that once when the library is loaded keeps later calls signal-safe.
[[maybe_unused]] const bool unwinderLoaded = [] {
    void* frame = nullptr;
    return ::backtrace(&frame, 1) >= 0;
}();

// Output to a file descriptor that remembers whether every byte arrived.
class ReportSink {
public:
    explicit ReportSink(int fd) noexcept : fd_(fd) {}

    bool ok() const noexcept { return ok_; }

    void bytes(const char* data, std::size_t size) noexcept
    {
        while (ok_ && size > 0) {
            const ssize_t written = ::write(fd_, data, size);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                ok_ = false;
                return;
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
    }

    void text(const char* s) noexcept { bytes(s, std::strlen(s)); }

    void decimal(long long value) noexcept
    {
        char digits[24];
        int n = 0;
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0) digits[n++] = '-';
        char out[24];
        for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
        bytes(out, static_cast<std::size_t>(n));
    }

    void hex(std::uint64_t value) noexcept
    {
        char out[18] = {'0', 'x'};
        for (int i = 0; i < 16; ++i) out[17 - i] = "0123456789abcdef"[(value >> (4 * i)) & 0xF];
        bytes(out, sizeof out);
    }

private:
    int fd_;
    bool ok_ = true;
};

const char* signalName(int signalNumber) noexcept
{
    switch (signalNumber) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return "signal";
    }
}

// Reads a file line by line into a fixed buffer; longer lines are cut.
class LineReader {
public:
    explicit LineReader(const char* path) noexcept : fd_(::open(path, O_RDONLY | O_CLOEXEC)) {}
    ~LineReader() { if (fd_ >= 0) ::close(fd_); }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool isOpen() const noexcept { return fd_ >= 0; }

    // Next line without its line feed; false at the end or on a read error.
    bool next(const char*& line, std::size_t& length) noexcept
    {
        std::size_t used = 0;
        while (true) {
            if (pos_ == end_ && !refill()) {
                line_[used] = '\0';
                line = line_;
                length = used;
                return used > 0;
            }
            const char c = chunk_[pos_++];
            if (c == '\n') break;
            if (used < sizeof line_ - 1) line_[used++] = c;
        }
        line_[used] = '\0';
        line = line_;
        length = used;
        return true;
    }

private:
    bool refill() noexcept
    {
        if (fd_ < 0) return false;
        ssize_t n;
        do {
            n = ::read(fd_, chunk_, sizeof chunk_);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        pos_ = 0;
        end_ = static_cast<std::size_t>(n);
        return true;
    }

    int fd_;
    char chunk_[4096];
    char line_[1024];
    std::size_t pos_ = 0, end_ = 0;
};

std::uint64_t parseHex(const char*& p) noexcept
{
    std::uint64_t value = 0;
    while (true) {
        const char c = *p;
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return value;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        ++p;
    }
}

void skipField(const char*& p) noexcept
{
    while (*p == ' ') ++p;
    while (*p != ' ' && *p != '\0') ++p;
    while (*p == ' ') ++p;
}

// One frame's place: the mapped file it lies in and its offset in that file.
struct FramePlace {
    std::uint64_t fileOffset = 0;
    char module[256] = {};
};

void locateFrames(void* const* frames, int frameCount, FramePlace* places) noexcept
{
    LineReader maps("/proc/self/maps");
    const char* line;
    std::size_t length;
    while (maps.next(line, length)) {
        // start-end perms offset dev inode path
        const char* p = line;
        const std::uint64_t start = parseHex(p);
        if (*p++ != '-') continue;
        const std::uint64_t end = parseHex(p);
        skipField(p); // perms
        const std::uint64_t offset = parseHex(p);
        skipField(p); // dev
        skipField(p); // inode; p is now at the path, empty for anonymous memory
        for (int i = 0; i < frameCount; ++i) {
            const auto pc = reinterpret_cast<std::uintptr_t>(frames[i]);
            if (pc < start || pc >= end || places[i].module[0] != '\0') continue;
            places[i].fileOffset = pc - start + offset;
            const char* module = (*p != '\0') ? p : "[anonymous]";
            std::size_t n = std::strlen(module);
            if (n >= sizeof places[i].module) n = sizeof places[i].module - 1;
            std::memcpy(places[i].module, module, n);
            places[i].module[n] = '\0';
        }
    }
}

void writeRegisters(ReportSink& out, const void* machineContext) noexcept
{
#if defined(__x86_64__)
    if (machineContext == nullptr) return;
    const auto* uc = static_cast<const ucontext_t*>(machineContext);
    static constexpr struct { const char* name; int index; } registers[] = {
        {"rip", REG_RIP}, {"rsp", REG_RSP}, {"rbp", REG_RBP}, {"rax", REG_RAX}, {"rbx", REG_RBX},
        {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI}, {"rdi", REG_RDI}, {"r8", REG_R8},
        {"r9", REG_R9},   {"r10", REG_R10}, {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13},
        {"r14", REG_R14}, {"r15", REG_R15}, {"eflags", REG_EFL}};
    out.text("registers:\n");
    for (const auto& reg : registers) {
        out.text(reg.name);
        out.text(" ");
        out.hex(static_cast<std::uint64_t>(uc->uc_mcontext.gregs[reg.index]));
        out.text("\n");
    }
#else
    (void)out;
    (void)machineContext;
#endif
}

void writeHeader(ReportSink& out, const CrashContext* context) noexcept
{
    out.text("MRVDUMP 1\npid: ");
    out.decimal(::getpid());
    out.text("\ntid: ");
    const bool knowsThread = context != nullptr && context->threadId != 0;
    out.decimal(knowsThread ? context->threadId : static_cast<long long>(::syscall(SYS_gettid)));
    char executable[kMaxCrashPathBytes];
    const ssize_t n = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    out.text("\nexecutable: ");
    if (n > 0) out.bytes(executable, static_cast<std::size_t>(n));
    out.text("\n");
    if (context == nullptr || context->signalNumber == 0) {
        out.text("signal: none\n");
        return;
    }
    out.text("signal: ");
    out.decimal(context->signalNumber);
    out.text(" ");
    out.text(signalName(context->signalNumber));
    out.text("\ncode: ");
    out.decimal(context->signalCode);
    out.text("\naddress: ");
    out.hex(reinterpret_cast<std::uintptr_t>(context->faultAddress));
    out.text("\n");
    writeRegisters(out, context->machineContext);
}

void writeBacktrace(ReportSink& out, void* const* frames, int frameCount) noexcept
{
    if (frames == nullptr || frameCount < 0) frameCount = 0;
    if (frameCount > kMaxCrashFrames) frameCount = kMaxCrashFrames;
    FramePlace places[kMaxCrashFrames];
    locateFrames(frames, frameCount, places);
    out.text("backtrace: ");
    out.decimal(frameCount);
    out.text("\n");
    for (int i = 0; i < frameCount; ++i) {
        out.text("#");
        out.decimal(i);
        out.text(" ");
        out.hex(reinterpret_cast<std::uintptr_t>(frames[i]));
        if (places[i].module[0] != '\0') {
            out.text(" ");
            out.text(places[i].module);
            out.text("+");
            out.hex(places[i].fileOffset);
        }
        out.text("\n");
    }
}

void copyMemoryMap(ReportSink& out) noexcept
{
    out.text("maps:\n");
    LineReader maps("/proc/self/maps");
    const char* line;
    std::size_t length;
    while (maps.next(line, length)) {
        out.bytes(line, length);
        out.text("\n");
    }
}

// "<path>.<tid>.partial"; false when it does not fit.
bool makeTemporaryPath(const char* path, char* buffer, std::size_t capacity) noexcept
{
    const std::size_t pathLength = std::strlen(path);
    char tid[24];
    int n = 0;
    for (auto v = static_cast<unsigned long long>(::syscall(SYS_gettid)); v != 0 || n == 0; v /= 10)
        tid[n++] = static_cast<char>('0' + v % 10);
    static constexpr char suffix[] = ".partial";
    const std::size_t total = pathLength + 1 + static_cast<std::size_t>(n) + sizeof suffix;
    if (total > capacity) return false;
    char* p = buffer;
    std::memcpy(p, path, pathLength);
    p += pathLength;
    *p++ = '.';
    while (n > 0) *p++ = tid[--n];
    std::memcpy(p, suffix, sizeof suffix);
    return true;
}

} // namespace

CrashContext makeCrashContext(int signalNumber, const void* signalInfo, const void* machineContext) noexcept
{
    CrashContext context;
    context.signalNumber = signalNumber;
    context.machineContext = machineContext;
    context.threadId = static_cast<long>(::syscall(SYS_gettid));
    if (signalInfo != nullptr) {
        const auto* info = static_cast<const siginfo_t*>(signalInfo);
        context.signalCode = info->si_code;
        context.faultAddress = info->si_addr;
    }
    return context;
}

int captureBacktrace(void** frames, int capacity) noexcept
{
    if (frames == nullptr || capacity <= 0) return 0;
    return ::backtrace(frames, capacity);
}

bool writeCrashReport(const char* path, const CrashContext* context, void* const* frames, int frameCount) noexcept
{
    if (path == nullptr || path[0] == '\0') return false;
    char temporary[kMaxCrashPathBytes + 32];
    if (!makeTemporaryPath(path, temporary, sizeof temporary)) return false;
    const int fd = ::open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;

    ReportSink out(fd);
    writeHeader(out, context);
    writeBacktrace(out, frames, frameCount);
    copyMemoryMap(out);
    out.text("end of report\n");

    bool complete = out.ok() && ::fsync(fd) == 0;
    complete = (::close(fd) == 0) && complete;
    if (complete && ::rename(temporary, path) == 0) return true;
    ::unlink(temporary);
    return false;
}

} // namespace platform::win
