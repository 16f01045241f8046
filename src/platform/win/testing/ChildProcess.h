#pragma once

// Test support: runs a piece of a test in a child process made by fork, for
// tests of crashes, resource limits and permissions. Header-only.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <stdexcept>

namespace platform::win::test {

struct ChildOptions {
    bool unprivileged = false;   // a child running as root becomes "nobody" first
    bool noCoreDump = true;      // a crashing child leaves no core file
    long long fileSizeLimit = -1; // bytes a file may grow to; writes beyond fail (no signal)
};

struct ChildResult {
    bool exited = false; // ended through exit; then exitCode is set
    int exitCode = -1;
    int signal = 0;      // the signal that ended the child, 0 when it exited
};

// Runs `body` in a child; the child ends with the code `body` returns unless
// it dies of a signal first. Code 100 means the options could not be applied.
inline ChildResult runInChild(const std::function<int()>& body, const ChildOptions& options = {})
{
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        if (options.noCoreDump) {
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
        }
        if (options.fileSizeLimit >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &size) != 0) ::_exit(100);
        }
        constexpr uid_t nobody = 65534;
        if (options.unprivileged && ::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    ChildResult result;
    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

} // namespace platform::win::test
