#include "common/util/WinUtil.h"

#include "platform/win/CrashReportWriter.h"
#include "platform/win/CrashSignalHandler.h"

#include "platform/win/testing/ChildProcess.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>

namespace Morvik {
namespace {

namespace test = platform::win::test;
using test::ScratchFolder;

bool isCompleteReport(const std::string& report)
{
    static const std::string tail = "end of report\n";
    return report.rfind("MRVDUMP 1\n", 0) == 0 && report.size() > tail.size() &&
           report.compare(report.size() - tail.size(), tail.size(), tail) == 0;
}

// The crashing child's dump path, set before its handler is installed.
wchar_t childDumpPath[1024];

void dumpOnCrash(const platform::win::CrashContext& context) { WinUtil::DumpMiniDump(&context, childDumpPath); }

[[gnu::noinline]] void writeThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 7;
}

class WinUtilDumpTest : public ::testing::Test {
protected:
    ScratchFolder scratch;
};

TEST_F(WinUtilDumpTest, CrashingChildWritesACompleteDump)
{
    const std::wstring path = scratch.wideFile("viewer.dmp");
    const test::ChildResult child = test::runInChild([&] {
        path.copy(childDumpPath, path.size());
        childDumpPath[path.size()] = L'\0';
        platform::win::CrashReportWriter::start();
        platform::win::installCrashSignalHandlers(dumpOnCrash);
        writeThroughNull();
        return 1;
    });
    ASSERT_FALSE(child.exited) << "exit code " << child.exitCode;
    EXPECT_EQ(child.signal, SIGSEGV);

    EXPECT_EQ(scratch.listing(), "viewer.dmp") << "no partial dump may remain";
    const std::string dump = test::readWholeFile(scratch.file("viewer.dmp"));
    EXPECT_TRUE(isCompleteReport(dump));
    EXPECT_NE(dump.find("signal: 11 SIGSEGV\n"), std::string::npos);
    EXPECT_NE(dump.find("mrv_mesh_common_tests+0x"), std::string::npos) << "the crashing stack is in the dump";
}

TEST_F(WinUtilDumpTest, NullPathWritesMinidumpInTheCurrentFolderReplacingTheOldOne)
{
    test::writeWholeFile(scratch.file("minidump.dmp"), "old dump");
    const test::ChildResult child = test::runInChild([&] {
        std::filesystem::current_path(scratch.path());
        WinUtil::DumpMiniDump(nullptr, nullptr);
        return 0;
    });
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(scratch.listing(), "minidump.dmp");
    const std::string dump = test::readWholeFile(scratch.file("minidump.dmp"));
    EXPECT_TRUE(isCompleteReport(dump));
    EXPECT_NE(dump.find("signal: none\n"), std::string::npos) << "no crash details without exception pointers";
}

TEST_F(WinUtilDumpTest, MissingFolderWritesNothingAndReturns)
{
    WinUtil::DumpMiniDump(nullptr, scratch.wideFile("missing/viewer.dmp").c_str());
    EXPECT_EQ(scratch.listing(), "");
}

TEST_F(WinUtilDumpTest, DumpCutShortIsRemoved)
{
    const std::wstring path = scratch.wideFile("viewer.dmp");
    // The disk "fills up" in the middle of the dump.
    const test::ChildResult child = test::runInChild([&] {
        const auto pointers = platform::win::makeCrashContext(SIGSEGV, nullptr, nullptr);
        WinUtil::DumpMiniDump(&pointers, path.c_str());
        return 0;
    }, {.fileSizeLimit = 1024});
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(scratch.listing(), "") << "neither a cut dump nor its partial file may remain";
}

TEST(WinUtilVolume, AbsolutePathsOnQueryableVolumes)
{
    ScratchFolder scratch;
    EXPECT_TRUE(WinUtil::IsNTFSDrive(scratch.path().wstring()));
    EXPECT_TRUE(WinUtil::IsNTFSDrive(scratch.wideFile("not-yet/model.vxm")));
    EXPECT_FALSE(WinUtil::IsNTFSDrive(L"data\\model.vxm"));
    EXPECT_FALSE(WinUtil::IsNTFSDrive(L"data/model.vxm"));
    EXPECT_FALSE(WinUtil::IsNTFSDrive(L""));
}

} // namespace
} // namespace Morvik
