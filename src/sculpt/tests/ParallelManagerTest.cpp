// The process-wide job managers: parallel runs with their progress monitor,
// cancellation, nested and concurrent runs (which fall back to serial),
// exceptions, and the guard that reserves the manager.

#include "sculpt/libgeometry/base/ParallelManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Restores a serial process when a test ends, whatever it installed.
struct ThreadsGuard {
    explicit ThreadsGuard(std::uint64_t n) { ok = ParallelManager::SetNumThreads(n); }
    ~ThreadsGuard() { ParallelManager::SetNumThreads(1); }
    bool ok;
};

// Sums block indices per thread and records which threads ran blocks. Each
// hook lets a test stall, throw or nest inside a block.
class RecordingJob : public gsk::ISimpleBlockJob {
public:
    struct Data : gsk::IBlockData {
        long sum = 0;
    };
    explicit RecordingJob(std::uint32_t n) : m_n(n) {}

    std::uint32_t GetNumBlocks() override { return m_n; }
    gsk::IBlockDataPtr CreateBlockData() override
    {
        created.fetch_add(1);
        return std::make_shared<Data>();
    }
    void ProcessBlock(gsk::IBlockData* data, std::uint32_t i) override
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            threads.insert(std::this_thread::get_id());
        }
        if (onBlock)
            onBlock(i);
        static_cast<Data*>(data)->sum += i;
        processed.fetch_add(1);
    }
    void CombineBlockData(const std::vector<gsk::IBlockDataPtr>& all) override
    {
        combinedLists = int(all.size());
        for (const auto& d : all)
            total += static_cast<Data*>(d.get())->sum;
    }

    std::uint32_t m_n;
    std::function<void(std::uint32_t)> onBlock;
    std::atomic<int> created{0};
    std::atomic<int> processed{0};
    std::mutex lock;
    std::set<std::thread::id> threads;
    int combinedLists = -1;
    long total = 0;
};

// Waits (bounded) until the flag is set; a test that never sets it fails on
// its own assertions instead of hanging.
void waitFor(const std::atomic<bool>& flag)
{
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!flag.load() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(ParallelJobManager, ParallelRunGivesEveryBlockOnceAndOneBlockDataPerThread)
{
    ThreadsGuard threads(4);
    ASSERT_TRUE(threads.ok);
    for (std::uint32_t n : {1u, 7u, 8u, 9u, 10000u}) {
        RecordingJob job(n);
        EXPECT_TRUE(ParallelManager::ExecuteJobs(&job));
        EXPECT_EQ(job.processed.load(), int(n)) << n;
        EXPECT_EQ(job.total, long(n) * (n - 1) / 2) << n;
        // Block data are made once per thread, and every one of them is
        // handed to the combine step.
        EXPECT_EQ(job.combinedLists, job.created.load()) << n;
        EXPECT_EQ(job.created.load(), int(job.threads.size())) << n;
    }
}

TEST(ParallelJobManager, EmptyRunsDifferBetweenSerialAndParallelManagers)
{
    {
        ThreadsGuard threads(4);
        RecordingJob job(0);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> reports;
        gsk::JobProgressCallback progress = [&](std::uint32_t d, std::uint32_t t) {
            reports.emplace_back(d, t);
            return true;
        };
        EXPECT_TRUE(ParallelManager::ExecuteJobs(&job, &progress));
        EXPECT_EQ(job.created.load(), 0);
        EXPECT_EQ(job.combinedLists, 0);
        EXPECT_EQ(reports, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 0}}));
    }
    RecordingJob job(0);
    gsk::JobProgressCallback never = [](std::uint32_t, std::uint32_t) {
        ADD_FAILURE() << "an empty serial run reports nothing";
        return true;
    };
    EXPECT_TRUE(ParallelManager::ExecuteJobs(&job, &never));
    EXPECT_EQ(job.created.load(), 1);
    EXPECT_EQ(job.combinedLists, 1);
}

TEST(ParallelJobManager, ShortParallelRunReportsOnlyItsEnd)
{
    ThreadsGuard threads(4);
    RecordingJob job(1000);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> reports;
    std::mutex lock;
    gsk::JobProgressCallback progress = [&](std::uint32_t d, std::uint32_t t) {
        std::lock_guard<std::mutex> guard(lock);
        reports.emplace_back(d, t);
        return true;
    };
    const auto start = Clock::now();
    EXPECT_TRUE(ParallelManager::ExecuteJobs(&job, &progress));
    const auto elapsed = Clock::now() - start;
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), (std::pair<std::uint32_t, std::uint32_t>{1000, 1000}));
    // Polled every half second, so a run that ends sooner reports only its
    // end (a machine too busy to finish in time may see one poll more).
    if (elapsed < std::chrono::milliseconds(400))
        EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(job.processed.load(), 1000);
}

// The monitor polls every half second, not every hundred blocks: a run whose
// blocks wait until the callback has been asked proves both that a report
// arrives while the blocks run and that answering false stops them.
TEST(ParallelJobManager, ProgressCallbackCancelsARunningParallelJob)
{
    ThreadsGuard threads(4);
    RecordingJob job(400);
    std::atomic<bool> asked{false};
    job.onBlock = [&](std::uint32_t) { waitFor(asked); };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> reports;
    gsk::JobProgressCallback progress = [&](std::uint32_t d, std::uint32_t t) {
        reports.emplace_back(d, t);
        asked.store(true);
        return false;
    };
    EXPECT_FALSE(ParallelManager::ExecuteJobs(&job, &progress));
    ASSERT_EQ(reports.size(), 1u) << "no final report after a cancel";
    EXPECT_EQ(reports[0].second, 400u);
    EXPECT_LT(reports[0].first, 400u);
    EXPECT_EQ(job.combinedLists, -1) << "a cancelled run is not combined";
    EXPECT_LT(job.processed.load(), 400);
    // The busy flag was given back: the next guard gets the parallel manager.
    ParallelManager::ScopedManager after;
    EXPECT_FALSE(after.Get()->IsSerial());
}

TEST(ParallelJobManager, SerialRunAsksEveryHundredBlocksAndStopsAtOnce)
{
    ThreadsGuard threads(1);
    RecordingJob job(250);
    std::vector<std::uint32_t> asked;
    gsk::JobProgressCallback progress = [&](std::uint32_t i, std::uint32_t n) {
        EXPECT_EQ(n, 250u);
        asked.push_back(i);
        return i < 200;
    };
    EXPECT_FALSE(ParallelManager::ExecuteJobs(&job, &progress));
    EXPECT_EQ(asked, (std::vector<std::uint32_t>{0, 100, 200}));
    EXPECT_EQ(job.processed.load(), 201);
    EXPECT_EQ(job.combinedLists, -1);
}

TEST(ParallelJobManager, NestedRunsAreSerialOnTheWorkerAndKeepTheirOwnResult)
{
    ThreadsGuard threads(4);
    RecordingJob outer(64);
    std::atomic<int> innerOk{0};
    std::atomic<int> innerOnOtherThread{0};
    outer.onBlock = [&](std::uint32_t) {
        RecordingJob inner(5);
        if (ParallelManager::ExecuteJobs(&inner) && inner.total == 10 && inner.combinedLists == 1)
            innerOk.fetch_add(1);
        if (inner.threads != std::set<std::thread::id>{std::this_thread::get_id()})
            innerOnOtherThread.fetch_add(1);
    };
    EXPECT_TRUE(ParallelManager::ExecuteJobs(&outer));
    EXPECT_EQ(innerOk.load(), 64);
    EXPECT_EQ(innerOnOtherThread.load(), 0);
    EXPECT_EQ(outer.total, 64L * 63 / 2);
}

TEST(ParallelJobManager, ConcurrentRunFromAnotherThreadRunsSeriallyWithoutWaiting)
{
    ThreadsGuard threads(4);
    RecordingJob first(8);
    std::atomic<bool> firstRunning{false}, secondDone{false};
    first.onBlock = [&](std::uint32_t) {
        firstRunning.store(true);
        waitFor(secondDone);
    };
    std::thread runner([&] { EXPECT_TRUE(ParallelManager::ExecuteJobs(&first)); });
    waitFor(firstRunning);

    RecordingJob second(300);
    std::thread::id secondThread;
    std::thread other([&] {
        secondThread = std::this_thread::get_id();
        EXPECT_TRUE(ParallelManager::ExecuteJobs(&second));
        secondDone.store(true);
    });
    other.join();
    runner.join();
    EXPECT_EQ(second.threads, std::set<std::thread::id>{secondThread});
    EXPECT_EQ(second.combinedLists, 1);
    EXPECT_EQ(second.total, 300L * 299 / 2);
    EXPECT_EQ(first.total, 28);
}

TEST(ParallelJobManager, BlockExceptionReachesTheCallerAndFreesTheManager)
{
    for (std::uint64_t n : {1u, 4u}) {
        ThreadsGuard threads(n);
        RecordingJob job(100);
        job.onBlock = [](std::uint32_t i) {
            if (i == 37)
                throw std::runtime_error("block 37");
        };
        gsk::JobProgressCallback progress = [](std::uint32_t, std::uint32_t) { return true; };
        try {
            ParallelManager::ExecuteJobs(&job, &progress);
            ADD_FAILURE() << "no exception with " << n << " threads";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "block 37");
        }
        EXPECT_EQ(job.combinedLists, -1);
        EXPECT_TRUE(ParallelManager::SetNumThreads(n)) << "busy flag given back";
    }
}

// An empty callback fails where it is first called: in the serial run at
// its first report, in a parallel run inside the monitor, from where the
// caller receives it.
TEST(ParallelJobManager, EmptyProgressFunctionFailsOnBothManagers)
{
    for (std::uint64_t n : {1u, 4u}) {
        ThreadsGuard threads(n);
        RecordingJob job(50);
        gsk::JobProgressCallback empty;
        EXPECT_THROW(ParallelManager::ExecuteJobs(&job, &empty), std::bad_function_call) << n << " threads";
        EXPECT_EQ(job.combinedLists, -1);
        EXPECT_TRUE(ParallelManager::SetNumThreads(n)) << "busy flag given back";
    }
}

TEST(ParallelJobManager, GuardReservesTheManagerAndBlocksReplacement)
{
    ThreadsGuard threads(4);
    {
        ParallelManager::ScopedManager held;
        EXPECT_FALSE(held.Get()->IsSerial());
        ParallelManager::ScopedManager second;
        EXPECT_TRUE(second.Get()->IsSerial());
        EXPECT_FALSE(ParallelManager::SetNumThreads(2));
        // While the guard lives every run is serial, on the caller's thread.
        RecordingJob job(50);
        EXPECT_TRUE(ParallelManager::ExecuteJobs(&job));
        EXPECT_EQ(job.threads, std::set<std::thread::id>{std::this_thread::get_id()});
        // Its holder may run jobs on the manager it got.
        RecordingJob direct(50);
        EXPECT_TRUE(held.Get()->RunJobs(&direct, nullptr));
        EXPECT_EQ(direct.total, 50L * 49 / 2);
    }
    for (std::uint64_t n : {0u, 1u}) {
        ASSERT_TRUE(ParallelManager::SetNumThreads(n));
        ParallelManager::ScopedManager after;
        EXPECT_TRUE(after.Get()->IsSerial()) << n;
    }
}

} // namespace
