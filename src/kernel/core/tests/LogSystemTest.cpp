#include "kernel/core/ILogger.h"
#include "kernel/core/LogSystem.h"

#include "KernelTestSupport.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <log4cplus/logger.h>

#include <atomic>
#include <regex>
#include <thread>
#include <vector>

using namespace Morvik::Core;
using KernelTest::readLines;
using KernelTest::SilencedStream;
using platform::win::test::ScratchFolder;

namespace {

// Every test starts and ends with a root logger without appenders, since the
// logging library's hierarchy is shared by the whole process.
class LogSystemFixture : public ::testing::Test {
protected:
    void SetUp() override { log4cplus::Logger::getRoot().removeAllAppenders(); }
    void TearDown() override
    {
        log4cplus::Logger::getRoot().removeAllAppenders();
        log4cplus::Logger::getRoot().setLogLevel(VXM_LOG_INFO);
    }
    ScratchFolder folder;
};

} // namespace

TEST_F(LogSystemFixture, LevelsFilterMessagesAndTheFileFollowsThePattern)
{
    LogSystem log;
    const auto path = folder.path() / "app.log";
    log.SetLogFilePath(path.wstring().c_str());
    log.Initialize();
    {
        SilencedStream out(1), err(2);
        const std::pair<EVxmLogLevel, const char*> levels[] = {
            {VXM_LOG_TRACE, "TRACE"}, {VXM_LOG_DEBUG, "DEBUG"}, {VXM_LOG_INFO, "INFO"},
            {VXM_LOG_WARN, "WARN"},   {VXM_LOG_ERROR, "ERROR"}, {VXM_LOG_FATAL, "FATAL"},
        };
        for (const auto& [level, name] : levels)
            log.Logger()->Log(level, L"Level %hs", name);
    }
    const std::vector<std::string> lines = readLines(path);
    ASSERT_EQ(lines.size(), 4u) << "info and above at the default level";
    const char* const expected[] = {"INFO  - level INFO", "WARN  - level WARN", "ERROR - level ERROR",
                                    "FATAL - level FATAL"};
    const std::regex threadPrefix(R"(^\[[^\]]+\] )");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_search(lines[i], threadPrefix)) << lines[i];
        EXPECT_TRUE(lines[i].ends_with(expected[i])) << lines[i];
    }
}

TEST_F(LogSystemFixture, RollingFileKeepsOneBackupOfTenMebibytes)
{
    LogSystem log;
    const auto path = folder.path() / "big.log";
    log.SetLogFilePath(path.wstring().c_str());
    log.SetLogMessageFormat(L"%m%n");
    log.Initialize();
    const std::string payload(1000, 'x');
    {
        SilencedStream out(1), err(2);
        for (int i = 0; i < 23 * 1024; ++i) // about 23 MiB: two roll-overs
            log.Logger()->Log(VXM_LOG_INFO, L"%hs", payload.c_str());
    }
    auto backup = path;
    backup += ".1";
    auto second = path;
    second += ".2";
    EXPECT_TRUE(std::filesystem::exists(backup));
    EXPECT_FALSE(std::filesystem::exists(second));
    EXPECT_LE(std::filesystem::file_size(path), 10485760u + 1001u);
    EXPECT_GE(std::filesystem::file_size(backup), 10485760u);
}

TEST_F(LogSystemFixture, LoggerTakenBeforeAStateChangeStaysUsable)
{
    // Threads may hold the logger across Initialize and Terminate.
    LogSystem log;
    ILogger* before = log.Logger();
    EXPECT_FALSE(before->IsEnabled(VXM_LOG_FATAL));
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        while (!stop)
            log.Logger()->Log(VXM_LOG_TRACE, L"busy %d", 1);
    });
    for (int i = 0; i < 50; ++i) {
        log.Terminate();
        before->Log(VXM_LOG_ERROR, L"dropped");
    }
    stop = true;
    writer.join();
    EXPECT_FALSE(log.Logger()->IsEnabled(VXM_LOG_FATAL));
}

TEST_F(LogSystemFixture, SettersStoreCopiesAndEmptyMeansNull)
{
    LogSystem log;
    EXPECT_EQ(log.LogFilePath(), nullptr);
    EXPECT_STREQ(log.LogMessageFormat(), L"[%t] %-5p - %m%n");
    std::wstring path = L"/tmp/a.log";
    log.SetLogFilePath(path.c_str());
    path[1] = L'x';
    EXPECT_STREQ(log.LogFilePath(), L"/tmp/a.log");
    log.SetLogMessageFormat(L"");
    EXPECT_EQ(log.LogMessageFormat(), nullptr);
    log.SetTruncateLogFile(true);
    EXPECT_TRUE(log.TruncateLogFile());
    log.SetLogLevel(VXM_LOG_WARN);
    EXPECT_EQ(log.LogLevel(), VXM_LOG_WARN);
}
