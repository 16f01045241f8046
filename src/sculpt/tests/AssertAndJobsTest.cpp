#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/tests/support/AssertCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct AssertModeGuard {
    explicit AssertModeGuard(int mode) : previous(gsk::lgGetAssertMode()) { gsk::lgSetAssertMode(mode); }
    ~AssertModeGuard() { gsk::lgSetAssertMode(previous); }
    int previous;
};

int failDevel()
{
    lgASSERT(1 + 1 == 3);
    return 7;
}

void failFatal()
{
    lgASSERT_FATAL(false);
}

TEST(AssertTest, DevelErrorInDefaultModeReportsOneLineAndGoesOn)
{
    AssertCapture capture;
    EXPECT_EQ(failDevel(), 7);
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_EQ(capture.reports[0].rfind("lgASSERT FAILED - [Src/libgeometry:", 0), 0u);
    EXPECT_NE(capture.reports[0].find("] - 1 + 1 == 3\n"), std::string::npos);
}

TEST(AssertTest, FatalErrorThrowsItsCString)
{
    AssertCapture capture;
    try {
        failFatal();
        FAIL() << "no exception";
    } catch (const char* text) {
        EXPECT_STREQ(text, "QVTFatalError");
    }
    EXPECT_EQ(capture.reports.size(), 1u);
}

TEST(AssertTest, ModeOneThrowsOnDevelErrors)
{
    AssertCapture capture;
    AssertModeGuard mode(1);
    try {
        failDevel();
        FAIL() << "no exception";
    } catch (const char* text) {
        EXPECT_STREQ(text, "QVTDevelError");
    }
}

TEST(AssertTest, LongReportIsCutNotOverrun)
{
    AssertCapture capture;
    std::string longText(5000, 'x');
    EXPECT_EQ(gsk::lgAssertReport("path", 1, longText.c_str()), 1);
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_EQ(capture.reports[0].size(), 1023u);
}

struct DebugOutputCapture {
    std::ostringstream text;
    DebugOutputCapture()
    {
        qvt_debug::get_outputter()->use_stream(&text);
        qvt_debug::set_message_level("general", 1);
    }
    ~DebugOutputCapture()
    {
        qvt_debug::set_message_level("general", 0);
        qvt_debug::get_outputter()->use_stdout();
    }
};

TEST(DebugPrintTest, SilentUntilGeneralChannelIsOn)
{
    std::ostringstream text;
    qvt_debug::get_outputter()->use_stream(&text);
    gsk::lgDebugPrint("hidden %d\n", 1);
    EXPECT_TRUE(text.str().empty());
    qvt_debug::get_outputter()->use_stdout();
    EXPECT_FALSE(qvt_debug::set_message_level("no-such-channel", 1));
}

// Each message is formatted in its own buffer: messages printed from several
// threads at once arrive whole, never mixed or overwritten.
TEST(DebugPrintTest, ConcurrentMessagesStayWhole)
{
    DebugOutputCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                gsk::lgDebugPrint("thread %d message %d %s\n", t, i, "abcdefghijklmnopqrstuvwxyz");
        });
    for (auto& th : threads)
        th.join();
    std::istringstream lines(capture.text.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        int t = -1, i = -1;
        char tail[64] = {};
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d message %d %63s", &t, &i, tail), 3) << line;
        EXPECT_STREQ(tail, "abcdefghijklmnopqrstuvwxyz");
        ++count;
    }
    EXPECT_EQ(count, 8 * 200);
}

class SumJob : public gsk::ISimpleBlockJob {
public:
    struct Data : gsk::IBlockData {
        long sum = 0;
    };
    explicit SumJob(std::uint32_t n) : m_n(n) {}
    std::uint32_t GetNumBlocks() override { return m_n; }
    gsk::IBlockDataPtr CreateBlockData() override
    {
        created.fetch_add(1);
        return std::make_shared<Data>();
    }
    void ProcessBlock(gsk::IBlockData* data, std::uint32_t i) override
    {
        static_cast<Data*>(data)->sum += i;
        processed.fetch_add(1);
        if (nested)
            nestedSerial.fetch_add(ParallelManager::ExecuteJobs(nested) ? 1 : 0);
    }
    void CombineBlockData(const std::vector<gsk::IBlockDataPtr>& all) override
    {
        combinedLists = int(all.size());
        for (const auto& d : all)
            if (d)
                total += static_cast<Data*>(d.get())->sum;
    }
    std::uint32_t m_n;
    std::atomic<int> created{0};
    std::atomic<int> processed{0};
    std::atomic<int> nestedSerial{0};
    int combinedLists = -1;
    long total = 0;
    gsk::ISimpleBlockJob* nested = nullptr;
};

TEST(ParallelManagerTest, SerialRunAsksProgressEveryHundredBlocksAndStops)
{
    ASSERT_TRUE(ParallelManager::SetNumThreads(1));
    SumJob job(250);
    std::vector<std::uint32_t> asked;
    gsk::JobProgressCallback progress = [&](std::uint32_t i, std::uint32_t n) {
        EXPECT_EQ(n, 250u);
        asked.push_back(i);
        return i < 100;
    };
    EXPECT_FALSE(ParallelManager::ExecuteJobs(&job, &progress));
    EXPECT_EQ(asked, (std::vector<std::uint32_t>{0, 100}));
    EXPECT_EQ(job.processed.load(), 101);
    EXPECT_EQ(job.combinedLists, -1);
}

TEST(ParallelManagerTest, ParallelRunCoversEveryBlockOnceAndNestedRunsAreSerial)
{
    ASSERT_TRUE(ParallelManager::SetNumThreads(4));
    SumJob inner(3);
    SumJob job(10000);
    job.nested = &inner;
    EXPECT_TRUE(ParallelManager::ExecuteJobs(&job));
    EXPECT_EQ(job.total, 10000L * 9999 / 2);
    EXPECT_EQ(job.processed.load(), 10000);
    EXPECT_EQ(job.nestedSerial.load(), 10000);
    EXPECT_EQ(job.combinedLists, job.created.load());
    {
        ParallelManager::ScopedManager held;
        EXPECT_FALSE(held.Get()->IsSerial());
        ParallelManager::ScopedManager second;
        EXPECT_TRUE(second.Get()->IsSerial());
        EXPECT_FALSE(ParallelManager::SetNumThreads(2));
    }
    ASSERT_TRUE(ParallelManager::SetNumThreads(0));
    ParallelManager::ScopedManager after;
    EXPECT_TRUE(after.Get()->IsSerial());
}

TEST(ParallelManagerTest, EmptySerialRunStillMakesOneBlockData)
{
    ASSERT_TRUE(ParallelManager::SetNumThreads(1));
    SumJob job(0);
    EXPECT_TRUE(ParallelManager::ExecuteJobs(&job));
    EXPECT_EQ(job.created.load(), 1);
    EXPECT_EQ(job.combinedLists, 1);
}

} // namespace
