#include "KernelTestSupport.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <string>
#include <vector>

using platform::win::test::readWholeFile;
using platform::win::test::ScratchFolder;

namespace {

struct ChildEnd {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
};

ChildEnd runCrashChild(const std::vector<std::string>& arguments)
{
    const std::string program = std::string(LUMORA_BINARY_DIR) + "/bin/kernel_crash_child";
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ChildEnd end;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return end;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ::waitpid(child, &status, 0);
    end.exited = WIFEXITED(status);
    end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

std::int64_t modificationNanoseconds(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return -1;
    return std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

const char* const kDump = "kernel_crash_child.dmp";
const char* const kCommandLog = "kernel_crash_child_command_log.xml";

} // namespace

TEST(CrashHandling, WithCallbackBothFilesLieBesideTheLogAndTheProcessExitsWithOne)
{
    for (const char* how : {"segv", "abort"}) {
        ScratchFolder folder;
        const auto logs = folder.path() / "logs";
        std::filesystem::create_directories(logs);
        const ChildEnd end =
            runCrashChild({folder.path().string(), (logs / "lumora.log").string(), "callback", how});
        EXPECT_TRUE(end.exited) << how << ": ended by signal " << end.signal;
        EXPECT_EQ(end.exitCode, 1) << how;

        const std::string document = readWholeFile(logs / kCommandLog);
        EXPECT_NE(document.find("<Waypoint name=\"CMD BEGIN OpenCommand(true)\""), std::string::npos) << how;
        EXPECT_NE(document.find("<Waypoint name=\"CMD END   OpenCommand(true)\""), std::string::npos) << how;
        const std::string report = readWholeFile(logs / kDump);
        EXPECT_FALSE(report.empty()) << how;
        EXPECT_LE(modificationNanoseconds(logs / kCommandLog), modificationNanoseconds(logs / kDump))
            << "the waypoint document is written first";
        EXPECT_EQ(readWholeFile(folder.path() / "callback.txt"), (logs / kDump).string()) << how;
    }
}

TEST(CrashHandling, WithoutCallbackTheCrashEndsTheProcessAsUsual)
{
    ScratchFolder folder;
    const auto logs = folder.path() / "logs";
    std::filesystem::create_directories(logs);
    const ChildEnd end = runCrashChild({folder.path().string(), (logs / "lumora.log").string(), "no-callback"});
    EXPECT_FALSE(end.exited);
    EXPECT_EQ(end.signal, SIGSEGV);
    EXPECT_TRUE(std::filesystem::exists(logs / kCommandLog));
    EXPECT_TRUE(std::filesystem::exists(logs / kDump));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "callback.txt"));
}

TEST(CrashHandling, WithoutLogFileTheFilesGoToTheCurrentFolder)
{
    ScratchFolder folder;
    const ChildEnd end = runCrashChild({folder.path().string(), "-", "callback"});
    EXPECT_EQ(end.exitCode, 1);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / kCommandLog));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / kDump));
    EXPECT_EQ(readWholeFile(folder.path() / "callback.txt"), kDump);
}
