#include "kernel/core/ExceptionHandler.h"
#include "kernel/core/ILogger.h"
#include "kernel/core/Kernel.h"

#include "KernelTestSupport.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <log4cplus/logger.h>

#include <regex>

using namespace Morvik::Core;
using platform::win::test::readWholeFile;
using KernelTest::readLines;
using platform::win::test::ScratchFolder;

// The kernel is one per process, so its whole life is one test.
TEST(Kernel, LifecycleFromStartUpToShutDown)
{
    log4cplus::Logger::getRoot().removeAllAppenders();
    Kernel& kernel = Kernel::Instance();
    EXPECT_EQ(&kernel, &Kernel::Instance());
    ScratchFolder folder;
    const auto logFile = folder.path() / "logs" / "lumora.log";
    std::filesystem::create_directories(logFile.parent_path());

    // Before Initialize: everything is dropped, the debugger copy included.
    EXPECT_FALSE(kernel.Logger()->IsEnabled(VXM_LOG_FATAL));
    testing::internal::CaptureStderr();
    kernel.Logger()->Log(VXM_LOG_ERROR, L"too early");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(kernel.ProfilerWaypoint(L"EARLY"), VXM_STATUS_NOT_RUNNING);

    EXPECT_EQ(kernel.SetLogMessageFormat(L""), VXM_STATUS_SUCCESS);
    EXPECT_EQ(kernel.LogMessageFormat(), nullptr);
    EXPECT_EQ(kernel.SetLogLevel(VXM_LOG_TRACE), VXM_STATUS_SUCCESS); // survives Initialize
    EXPECT_EQ(kernel.SetLogFilePath(logFile.wstring().c_str()), VXM_STATUS_SUCCESS);
    EXPECT_EQ(kernel.Initialize(), VXM_STATUS_SUCCESS);
    EXPECT_EQ(kernel.LogLevel(), VXM_LOG_TRACE);

    // Crash files go next to the log, named after the program.
    EXPECT_EQ(ExceptionHandler::DumpFilePath(), (logFile.parent_path() / "mrv_mesh_kernel_tests.dmp").wstring());
    EXPECT_EQ(ExceptionHandler::CommandLogPath(),
              (logFile.parent_path() / "mrv_mesh_kernel_tests_command_log.xml").wstring());

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ILogger* logger = kernel.Logger();
    logger->Log(VXM_LOG_TRACE, L"Uploaded file (id='%S').", L"AbC-123");
    logger->LogWithSource(VXM_LOG_WARN, __FILE__, __LINE__, __PRETTY_FUNCTION__, L"Done %d%%", 100);
    logger->LogText(VXM_LOG_ERROR, L"Bad %s In Input");
    kernel.SetLogLevel(VXM_LOG_INFO);
    logger->Log(VXM_LOG_DEBUG, L"Hidden");
    logger->Log(VXM_LOG_INFO, L"SHOWN");
    EXPECT_EQ(kernel.ProfilerWaypoint(L"CMD BEGIN OpenCommand(true)"), VXM_STATUS_SUCCESS);
    const std::string debuggerCopy = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(debuggerCopy, "[VXM_LOG] uploaded file (id='AbC-123').\n"
                            "[VXM_LOG] done 100%\n"
                            "[VXM_LOG] Bad %s In Input\n"
                            "[VXM_LOG] shown\n");
    const std::vector<std::string> lines = readLines(logFile);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[[^\]]+\] TRACE - uploaded file \(id='AbC-123'\)\.)")))
        << lines[0];
    EXPECT_TRUE(lines[1].ends_with("] WARN  - done 100%")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with("] ERROR - Bad %s In Input")) << lines[2];
    EXPECT_TRUE(lines[3].ends_with("] INFO  - shown")) << lines[3];

    // Shut-down: the profiler ends with one END, its summary goes to the log
    // at trace level, and logging stops.
    kernel.SetLogLevel(VXM_LOG_TRACE);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    kernel.Terminate();
    kernel.Terminate();
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(kernel.Logger()->IsEnabled(VXM_LOG_FATAL));
    EXPECT_EQ(kernel.ProfilerWaypoint(L"LATE"), VXM_STATUS_NOT_RUNNING);

    const std::vector<std::string> all = readLines(logFile);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_TRUE(std::regex_search(
        all[4], std::regex(R"(TRACE - CMD BEGIN OpenCommand\(true\) >>>> frame count: 0 / elapsed: \d+\.\d{3} s / memory: \+0 mb$)")))
        << all[4];
    EXPECT_TRUE(std::regex_search(all[5], std::regex(R"(TRACE - END >>>> frame count: 0 / elapsed: )"))) << all[5];

    kernel.SaveWaypointsToXml((folder.path() / "doc.xml").wstring().c_str());
    EXPECT_NE(readWholeFile(folder.path() / "doc.xml").find("name=\"CMD BEGIN OpenCommand(true)\""), std::string::npos);
    log4cplus::Logger::getRoot().removeAllAppenders();
}
