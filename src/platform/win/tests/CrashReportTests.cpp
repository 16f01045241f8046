#include "platform/win/CrashReport.h"
#include "platform/win/CrashReportWriter.h"
#include "platform/win/CrashSignalHandler.h"

#include "platform/win/testing/ChildProcess.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace platform::win {
namespace {

using test::ScratchFolder;

bool isCompleteReport(const std::string& report)
{
    static const std::string tail = "end of report\n";
    return report.rfind("MRVDUMP 1\n", 0) == 0 && report.size() > tail.size() &&
           report.compare(report.size() - tail.size(), tail.size(), tail) == 0;
}

// The crashing child's report path and write route, set before it installs
// its handler.
char childReportPath[kMaxCrashPathBytes];

void reportCrash(const CrashContext& context)
{
    void* frames[kMaxCrashFrames];
    const int count = captureBacktrace(frames, kMaxCrashFrames);
    CrashReportWriter::write(childReportPath, &context, frames, count);
}

[[gnu::noinline]] void dereferenceNull()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

class CrashReportRoute : public ::testing::TestWithParam<bool> {
protected:
    bool throughWriterThread() const { return GetParam(); }
    ScratchFolder scratch;
};

TEST_P(CrashReportRoute, CrashingChildLeavesOneCompleteReport)
{
    const std::string path = scratch.file("crash.rpt");
    const test::ChildResult child = test::runInChild([&] {
        std::strcpy(childReportPath, path.c_str());
        if (throughWriterThread() && !CrashReportWriter::start()) return 2;
        if (!installCrashSignalHandlers(reportCrash)) return 3;
        dereferenceNull();
        return 4;
    });
    ASSERT_FALSE(child.exited) << "child exit code " << child.exitCode;
    EXPECT_EQ(child.signal, SIGSEGV) << "the default action must end the process after the report";

    EXPECT_EQ(scratch.listing(), "crash.rpt") << "no partial file may remain";
    const std::string report = test::readWholeFile(path);
    EXPECT_TRUE(isCompleteReport(report)) << report.substr(0, 400);
    EXPECT_NE(report.find("signal: 11 SIGSEGV\n"), std::string::npos);
    EXPECT_NE(report.find("address: 0x0000000000000000\n"), std::string::npos);
    EXPECT_NE(report.find("\nrip 0x"), std::string::npos);
    EXPECT_NE(report.find("mrv_platform_win_tests+0x"), std::string::npos) << "frames carry module and offset";
    EXPECT_NE(report.find("\nmaps:\n"), std::string::npos);
}

TEST_P(CrashReportRoute, ReportThatCannotBeCompletedIsRemoved)
{
    const std::string path = scratch.file("crash.rpt");
    // Room for the header, not for the memory map: the disk "fills up".
    const test::ChildResult child = test::runInChild([&] {
        if (throughWriterThread() && !CrashReportWriter::start()) return 2;
        const CrashContext context = makeCrashContext(SIGSEGV, nullptr, nullptr);
        return CrashReportWriter::write(path.c_str(), &context, nullptr, 0) ? 1 : 0;
    }, {.fileSizeLimit = 512});
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0) << "a cut report must be reported as not written";
    EXPECT_EQ(scratch.listing(), "");
}

INSTANTIATE_TEST_SUITE_P(Routes, CrashReportRoute, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WriterThread" : "InPlace"; });

class CrashReportTest : public ::testing::Test {
protected:
    void TearDown() override { CrashReportWriter::stop(); }
    ScratchFolder scratch;
};

TEST_F(CrashReportTest, ReplacesAnOlderReportWhole)
{
    const std::string path = scratch.file("crash.rpt");
    test::writeWholeFile(path, std::string(1 << 20, 'x'));
    ASSERT_TRUE(CrashReportWriter::start());
    ASSERT_TRUE(CrashReportWriter::write(path.c_str(), nullptr, nullptr, 0));
    const std::string report = test::readWholeFile(path);
    EXPECT_TRUE(isCompleteReport(report));
    EXPECT_EQ(report.find('x' + std::string(20, 'x')), std::string::npos);
    EXPECT_NE(report.find("signal: none\n"), std::string::npos);
}

TEST_F(CrashReportTest, UnwritableTargetsWriteNothing)
{
    const std::string intoMissingFolder = scratch.file("missing/crash.rpt");
    EXPECT_FALSE(writeCrashReport(intoMissingFolder.c_str(), nullptr, nullptr, 0));
    EXPECT_FALSE(writeCrashReport("", nullptr, nullptr, 0));
    EXPECT_FALSE(writeCrashReport(nullptr, nullptr, nullptr, 0));
    ASSERT_TRUE(CrashReportWriter::start());
    EXPECT_FALSE(CrashReportWriter::write(intoMissingFolder.c_str(), nullptr, nullptr, 0));
    EXPECT_EQ(scratch.listing(), "");
}

TEST_F(CrashReportTest, ProgramThatNeverStopsTheWriterExitsNormally)
{
    const test::ChildResult child = test::runInChild([] {
        if (!CrashReportWriter::start()) return 2;
        std::exit(0); // runs the static destructors
    });
    EXPECT_TRUE(child.exited) << "ended by signal " << child.signal;
    EXPECT_EQ(child.exitCode, 0);
}

TEST_F(CrashReportTest, WriterServesSeveralRequestsAndStopsCleanly)
{
    ASSERT_TRUE(CrashReportWriter::start());
    EXPECT_TRUE(CrashReportWriter::isRunning());
    for (const char* name : {"a.rpt", "b.rpt"}) {
        void* frames[kMaxCrashFrames];
        const int count = captureBacktrace(frames, kMaxCrashFrames);
        EXPECT_GT(count, 0);
        EXPECT_TRUE(CrashReportWriter::write(scratch.file(name).c_str(), nullptr, frames, count));
    }
    CrashReportWriter::stop();
    EXPECT_FALSE(CrashReportWriter::isRunning());
    EXPECT_EQ(scratch.listing(), "a.rpt b.rpt");
    EXPECT_TRUE(isCompleteReport(test::readWholeFile(scratch.file("b.rpt"))));
}

} // namespace
} // namespace platform::win
