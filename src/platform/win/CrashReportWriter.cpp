#include "platform/win/CrashReportWriter.h"

#include "platform/win/CrashReport.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace platform::win {
namespace {

constexpr int kAnswerTimeoutMs = 10000;
constexpr char kWriteCommand = 'w';
constexpr char kQuitCommand = 'q';

// The one request in flight; only the holder of `busy` touches it.
struct Request {
    char path[kMaxCrashPathBytes];
    CrashContext context;
    bool hasContext;
    void* frames[kMaxCrashFrames];
    int frameCount;
};

// Process-wide: there is one writer thread per process. The thread is
// detached, so that a program that never stops it still exits normally.
struct WriterState {
    std::mutex control; // start and stop only, never taken in a crash
    int requestPipe[2] = {-1, -1};
    int answerPipe[2] = {-1, -1};
    std::atomic<pid_t> ownerProcess{0};
    std::atomic<long> writerThreadId{0};
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    Request request;
};

WriterState writer;

long currentThreadId() noexcept { return static_cast<long>(::syscall(SYS_gettid)); }

bool writeByte(int fd, char byte) noexcept
{
    ssize_t n;
    do {
        n = ::write(fd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    return n == 1;
}

bool readByte(int fd, char& byte) noexcept
{
    ssize_t n;
    do {
        n = ::read(fd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    return n == 1;
}

void runWriter()
{
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    writer.writerThreadId = currentThreadId();
    char command = 0;
    while (readByte(writer.requestPipe[0], command) && command == kWriteCommand) {
        const Request& r = writer.request;
        const bool written = writeCrashReport(r.path, r.hasContext ? &r.context : nullptr, r.frames, r.frameCount);
        writeByte(writer.answerPipe[1], written ? '1' : '0');
    }
    writer.writerThreadId = 0; // last touch: the pipes are no longer used
}

void closePipes()
{
    for (int* pipe : {writer.requestPipe, writer.answerPipe}) {
        for (int i = 0; i < 2; ++i) {
            if (pipe[i] >= 0) ::close(pipe[i]);
            pipe[i] = -1;
        }
    }
}

// True when the writer thread of this very process can take the request.
bool writerCanServe() noexcept
{
    return writer.ownerProcess.load() == ::getpid() && writer.writerThreadId.load() != currentThreadId();
}

void discardStaleAnswers() noexcept
{
    char byte;
    while (::read(writer.answerPipe[0], &byte, 1) == 1) {
    }
}

enum class Answer { Written, Failed, None };

Answer awaitAnswer() noexcept
{
    pollfd answer{writer.answerPipe[0], POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&answer, 1, kAnswerTimeoutMs);
    } while (ready < 0 && errno == EINTR);
    char result = 0;
    if (ready != 1 || !readByte(writer.answerPipe[0], result)) return Answer::None;
    return result == '1' ? Answer::Written : Answer::Failed;
}

} // namespace

bool CrashReportWriter::start()
{
    std::lock_guard<std::mutex> lock(writer.control);
    if (writer.ownerProcess.load() == ::getpid()) return true;
    closePipes(); // left from a parent process across fork

    if (::pipe2(writer.requestPipe, O_CLOEXEC) != 0) return false;
    if (::pipe2(writer.answerPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        closePipes();
        return false;
    }
    writer.writerThreadId = 0;
    writer.busy.clear();
    try {
        std::thread(runWriter).detach();
    } catch (const std::exception&) {
        closePipes();
        return false;
    }
    while (writer.writerThreadId.load() == 0) std::this_thread::yield();
    writer.ownerProcess = ::getpid();
    return true;
}

void CrashReportWriter::stop()
{
    std::lock_guard<std::mutex> lock(writer.control);
    if (writer.ownerProcess.load() != ::getpid()) return;
    writer.ownerProcess = 0;
    writeByte(writer.requestPipe[1], kQuitCommand);
    while (writer.writerThreadId.load() != 0) std::this_thread::yield();
    closePipes();
}

bool CrashReportWriter::isRunning() { return writer.ownerProcess.load() == ::getpid(); }

bool CrashReportWriter::write(const char* path, const CrashContext* context, void* const* frames,
                              int frameCount) noexcept
{
    if (path == nullptr || std::strlen(path) >= kMaxCrashPathBytes) return false;
    if (!writerCanServe() || writer.busy.test_and_set()) return writeCrashReport(path, context, frames, frameCount);

    Request& r = writer.request;
    std::memcpy(r.path, path, std::strlen(path) + 1);
    r.hasContext = context != nullptr;
    if (context != nullptr) r.context = *context;
    r.frameCount = (frames == nullptr || frameCount < 0) ? 0 : (frameCount > kMaxCrashFrames ? kMaxCrashFrames : frameCount);
    for (int i = 0; i < r.frameCount; ++i) r.frames[i] = frames[i];

    discardStaleAnswers();
    if (!writeByte(writer.requestPipe[1], kWriteCommand)) {
        writer.busy.clear();
        return writeCrashReport(path, context, frames, frameCount);
    }
    const Answer answer = awaitAnswer();
    if (answer != Answer::None) {
        writer.busy.clear();
        return answer == Answer::Written;
    }
    // No answer in time: write in place. The request slot stays taken, since
    // the writer may still be reading it.
    return writeCrashReport(path, context, frames, frameCount);
}

} // namespace platform::win
