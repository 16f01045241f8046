#pragma once

// Test support for kill tests: starts a program that writes one line on its
// output when it is about to do the work under test (a save), lets it run for
// a given time after that line and kills it with SIGKILL, as a power cut or
// an ended task would. Header-only.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace platform::win::test {

struct KilledRun {
    bool ready = false;     // the child reached its work
    bool finished = false;  // it ended on its own (then exitCode is set)
    int exitCode = -1;
    std::chrono::steady_clock::duration workTime{}; // from ready to its end, when it finished
};

// Runs the program; `killAfter` is counted from its ready line. A negative
// time lets the child finish.
inline KilledRun runAndKill(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::microseconds killAfter)
{
    int outPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe for " + program);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    if (spawned != 0) {
        ::close(outPipe[0]);
        throw std::runtime_error("cannot start " + program);
    }

    KilledRun run;
    char byte = 0;
    ssize_t count = 0;
    while ((count = ::read(outPipe[0], &byte, 1)) == 1 || (count < 0 && errno == EINTR))
        if (count == 1 && byte == '\n') {
            run.ready = true;
            break;
        }
    const auto readyAt = std::chrono::steady_clock::now();
    if (run.ready && killAfter.count() >= 0) {
        std::this_thread::sleep_for(killAfter);
        ::kill(child, SIGKILL); // harmless when the child has ended but is not reaped yet
    }
    ::close(outPipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.workTime = std::chrono::steady_clock::now() - readyAt;
    run.finished = WIFEXITED(status);
    run.exitCode = run.finished ? WEXITSTATUS(status) : -1;
    return run;
}

// The median time from the ready line to the end over a few complete runs.
inline std::chrono::microseconds medianWorkTime(const std::string& program, const std::vector<std::string>& arguments,
                                                int runs = 5)
{
    std::vector<std::chrono::microseconds> times;
    for (int i = 0; i < runs; ++i) {
        const KilledRun run = runAndKill(program, arguments, std::chrono::microseconds(-1));
        if (!run.ready || !run.finished || run.exitCode != 0)
            throw std::runtime_error(program + " did not complete its work");
        times.push_back(std::chrono::duration_cast<std::chrono::microseconds>(run.workTime));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Kills `total` runs of the program, each at a random moment between its
// ready line and `window` after it, in `lanes` parallel lanes (each lane
// works on its own target, so the runs of a lane follow one another). The
// command line of a lane's next run comes from `arguments(lane)`; after each
// run `judge(lane, run)` looks at the lane's target, one call at a time, and
// returns false to stop that lane.
inline void killAtRandomMoments(const std::string& program, int total, int lanes, std::chrono::microseconds window,
                                unsigned seed, const std::function<std::vector<std::string>(int lane)>& arguments,
                                const std::function<bool(int lane, const KilledRun& run)>& judge)
{
    std::mutex judging;
    std::vector<std::thread> threads;
    for (int lane = 0; lane < lanes; ++lane)
        threads.emplace_back([&, lane] {
            std::mt19937 random(seed + unsigned(lane));
            std::uniform_int_distribution<long long> moment(0, window.count());
            for (int run = lane; run < total; run += lanes) {
                const KilledRun killed = runAndKill(program, arguments(lane), std::chrono::microseconds(moment(random)));
                std::lock_guard lock(judging);
                if (!judge(lane, killed)) return;
            }
        });
    for (std::thread& thread : threads) thread.join();
}

// What a run of alternating saves found: how often the killed save left the
// old version and how often the new one, or why a lane stopped.
struct AlternatingSaveOutcome {
    int kept = 0;
    int replaced = 0;
    std::string failure;
};

// Each lane's target holds version 1 of a document; every run saves the other
// version (1 or 2) over it, as `program TARGET VERSION`, and is killed at a
// random moment. After each kill `completeVersion(lane)` must read the
// target whole as the old or the new version; `what` names the document in
// the failure text.
inline AlternatingSaveOutcome killAlternatingSaves(const std::string& program, const std::vector<std::string>& targets,
                                                   int total, std::chrono::microseconds window, unsigned seed,
                                                   const std::function<int(int lane)>& completeVersion,
                                                   const std::string& what)
{
    std::vector<int> current(targets.size(), 1), next(targets.size(), 2);
    AlternatingSaveOutcome outcome;
    killAtRandomMoments(
        program, total, int(targets.size()), window, seed,
        [&](int lane) {
            next[lane] = 3 - current[lane];
            return std::vector<std::string>{targets[lane], std::to_string(next[lane])};
        },
        [&](int lane, const KilledRun& run) {
            if (!run.ready || (run.finished && run.exitCode != 0)) {
                outcome.failure = "the save did not start or failed";
                return false;
            }
            const int found = completeVersion(lane);
            if (found != current[lane] && found != next[lane]) {
                outcome.failure = "the target holds neither " + what + " whole";
                return false;
            }
            (found == current[lane] ? outcome.kept : outcome.replaced) += 1;
            current[lane] = found;
            return true;
        });
    return outcome;
}

} // namespace platform::win::test
