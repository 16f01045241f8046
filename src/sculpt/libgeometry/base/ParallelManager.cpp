#include "sculpt/libgeometry/base/ParallelManager.h"

#include "kernel/TbbCompat.h"
#include "sculpt/libgeometry/base/lgAssert.h"

#include <oneapi/tbb/enumerable_thread_specific.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_group.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/base/ParallelManager";
}

bool TrivialParallelJobManager::RunJobs(ISimpleBlockJob* job, const JobProgressCallback* progress)
{
    job->Initialize();
    const std::uint32_t n = job->GetNumBlocks();
    IBlockDataPtr data = job->CreateBlockData();
    for (std::uint32_t i = 0; i < n; ++i) {
        job->ProcessBlock(data.get(), i);
        if (progress && i % 100 == 0 && !(*progress)(i, n))
            return false;
    }
    std::vector<IBlockDataPtr> all{data};
    job->CombineBlockData(all);
    return true;
}

namespace {

// Per-thread record of one parallel run. blocksDone is written only by its
// own thread and read, as a progress figure, by the monitor thread.
struct TBB_tl_data {
    IBlockDataPtr blockData;
    std::atomic<std::int32_t> blocksDone{0};
    bool registered = false;

    TBB_tl_data() = default;
    // The thread store may copy elements while it grows; a copy starts as a
    // fresh, unregistered record.
    TBB_tl_data(const TBB_tl_data&) {}
};

// State of one parallel run; lives for one RunJobs call.
struct TBB_job_state {
    tbb::enumerable_thread_specific<TBB_tl_data, tbb::cache_aligned_allocator<TBB_tl_data>> threadData;
    std::mutex countersLock;
    // Every thread record of this run, in the order the threads first
    // touched the state; their blocksDone are the progress counters.
    std::vector<TBB_tl_data*> counters;
    std::atomic<bool> cancelled{false};
    // Held by the running thread while the blocks of a run with progress
    // are processed; the monitor only tries it with a deadline.
    std::timed_mutex runLock;
};

class TBB_block_runner {
public:
    TBB_block_runner(ISimpleBlockJob* job, TBB_job_state* state) : m_job(job), m_state(state) {}

    void operator()(const tbb::blocked_range<std::uint32_t>& range) const
    {
        TBB_tl_data& local = threadRecord();
        if (!local.blockData)
            local.blockData = m_job->CreateBlockData();
        for (std::uint32_t i = range.begin(); i != range.end(); ++i) {
            m_job->ProcessBlock(local.blockData.get(), i);
            local.blocksDone.fetch_add(1, std::memory_order_relaxed);
            if (m_state->cancelled.load(std::memory_order_relaxed))
                break;
        }
    }

private:
    TBB_tl_data& threadRecord() const
    {
        TBB_tl_data& local = m_state->threadData.local();
        if (!local.registered) {
            local.registered = true;
            std::lock_guard<std::mutex> guard(m_state->countersLock);
            m_state->counters.push_back(&local);
        }
        return local;
    }

    ISimpleBlockJob* m_job;
    TBB_job_state* m_state;
};

constexpr std::chrono::milliseconds kProgressInterval(500);

// Reports the summed block counters about every half second until the
// running thread lets go of runLock, then makes the final (total, total)
// report. A callback that answers false cancels the run and ends the
// monitor without a final report.
void monitorProgress(ISimpleBlockJob* job, TBB_job_state* state, const JobProgressCallback* progress)
{
    const std::uint32_t total = job->GetNumBlocks();
    for (;;) {
        if (state->runLock.try_lock_until(std::chrono::steady_clock::now() + kProgressInterval))
            break;
        std::uint32_t done = 0;
        {
            std::lock_guard<std::mutex> guard(state->countersLock);
            for (const TBB_tl_data* record : state->counters)
                done += std::uint32_t(record->blocksDone.load(std::memory_order_relaxed));
        }
        if (!(*progress)(done, total)) {
            state->cancelled.store(true, std::memory_order_relaxed);
            return;
        }
    }
    std::unique_lock<std::timed_mutex> held(state->runLock, std::adopt_lock);
    (*progress)(total, total);
}

// Spreads the blocks over an arena of numThreads threads (the calling
// thread included).
class TBBParallelJobManager : public IParallelJobManager {
public:
    explicit TBBParallelJobManager(std::uint64_t numThreads)
        : m_numThreads(std::min<std::uint64_t>(numThreads,
                                               std::uint64_t(Morvik::TbbCompat::defaultNumThreads())))
        , m_arena(int(m_numThreads))
    {
    }

    bool RunJobs(ISimpleBlockJob* job, const JobProgressCallback* progress) override
    {
        job->Initialize();
        TBB_job_state state;
        if (progress)
            runWithMonitor(job, &state, progress);
        else
            runBlocks(job, &state);
        if (state.cancelled.load())
            return false;
        std::vector<IBlockDataPtr> all;
        all.reserve(state.counters.size());
        for (TBB_tl_data* record : state.counters)
            all.push_back(record->blockData);
        job->CombineBlockData(all);
        return true;
    }

    std::uint64_t NumThreads() const { return m_numThreads; }

private:
    // The running thread holds runLock while the blocks run; the monitor
    // waits on it. On every way out, also by an exception of a block, the
    // lock is given back and the monitor is waited for.
    void runWithMonitor(ISimpleBlockJob* job, TBB_job_state* state, const JobProgressCallback* progress)
    {
        state->runLock.lock();
        std::future<void> monitor = std::async(std::launch::async, monitorProgress, job, state, progress);
        struct Finish {
            TBB_job_state* state;
            std::future<void>* monitor;
            bool done = false;
            ~Finish()
            {
                if (done)
                    return;
                state->runLock.unlock();
                monitor->wait();
            }
        } finish{state, &monitor};
        runBlocks(job, state);
        finish.done = true;
        state->runLock.unlock();
        monitor.get();
    }

    void runBlocks(ISimpleBlockJob* job, TBB_job_state* state)
    {
        const std::uint32_t n = job->GetNumBlocks();
        const std::size_t grain = grainFor(n, job->GetBlockGrainSize());
        TBB_block_runner runner(job, state);
        m_arena.execute([&] {
            tbb::task_group_context context(tbb::task_group_context::bound);
            tbb::parallel_for(tbb::blocked_range<std::uint32_t>(0, n, grain), runner, tbb::simple_partitioner(),
                              context);
        });
    }

    // About two ranges a thread, never more than 1000 blocks a range.
    std::size_t grainFor(std::uint32_t n, std::int32_t jobGrain) const
    {
        if (jobGrain != -1)
            return std::size_t(std::max(1, jobGrain));
        const std::uint64_t twoT = 2 * m_numThreads;
        if (n <= twoT)
            return 1;
        return std::size_t(std::min<std::uint64_t>(n / twoT + 1, 1000));
    }

    std::uint64_t m_numThreads;
    tbb::task_arena m_arena;
};

struct ManagerState {
    std::shared_ptr<IParallelJobManager> installed;
    std::atomic<int> busy{0};
    TrivialParallelJobManager serial;
};

ManagerState& state()
{
    static ManagerState s;
    return s;
}

bool tryAcquire()
{
    int expected = 0;
    return state().busy.compare_exchange_strong(expected, 1);
}

void release()
{
    const int old = state().busy.fetch_sub(1);
    if (old != 1 && ::gsk::lgAssertReport(lgAssertSourcePath, __LINE__, "old_val == 1"))
        ::gsk::lgRaiseDevelError();
}

IParallelJobManager* chooseManager(bool acquired)
{
    if (acquired && state().installed)
        return state().installed.get();
    return &state().serial;
}

} // namespace
} // namespace gsk

namespace ParallelManager {

bool ExecuteJobs(gsk::ISimpleBlockJob* job, const gsk::JobProgressCallback* progress)
{
    ScopedManager scoped;
    return scoped.Get()->RunJobs(job, progress);
}

bool ExecuteJobsSerial(gsk::ISimpleBlockJob* job, const gsk::JobProgressCallback* progress)
{
    return gsk::state().serial.RunJobs(job, progress);
}

bool SetNumThreads(std::uint64_t numThreads)
{
    if (!gsk::tryAcquire())
        return false;
    gsk::state().installed.reset();
    if (numThreads > 1)
        gsk::state().installed = std::make_shared<gsk::TBBParallelJobManager>(numThreads);
    gsk::release();
    return true;
}

ScopedManager::ScopedManager() : m_bAcquired(gsk::tryAcquire())
{
    m_pManager = gsk::chooseManager(m_bAcquired);
}

ScopedManager::~ScopedManager()
{
    if (m_bAcquired)
        gsk::release();
}

} // namespace ParallelManager
