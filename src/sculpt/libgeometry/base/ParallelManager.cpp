#include "sculpt/libgeometry/base/ParallelManager.h"

#include "kernel/TbbCompat.h"
#include "sculpt/libgeometry/base/lgAssert.h"

#include <oneapi/tbb/enumerable_thread_specific.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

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

// Spreads the blocks over an arena of numThreads threads. Each thread makes
// its block data on its first range; cancellation by the progress callback
// is checked after every block.
class TBBParallelJobManager : public IParallelJobManager {
public:
    explicit TBBParallelJobManager(std::uint64_t numThreads)
        : m_numThreads(std::uint64_t(Morvik::TbbCompat::clampThreadCount(int(std::min<std::uint64_t>(numThreads, 1u << 16)))))
        , m_arena(int(m_numThreads))
    {
    }

    std::uint64_t numThreads() const { return m_numThreads; }

    bool RunJobs(ISimpleBlockJob* job, const JobProgressCallback* progress) override
    {
        job->Initialize();
        const std::uint32_t n = job->GetNumBlocks();
        const std::int32_t g = job->GetBlockGrainSize();
        std::size_t grain = 1;
        if (g == -1) {
            const std::uint64_t twoT = 2 * m_numThreads;
            grain = n <= twoT ? 1 : std::size_t(std::min<std::uint64_t>(n / twoT + 1, 1000));
        } else {
            grain = std::size_t(std::max(1, g));
        }

        struct ThreadData {
            IBlockDataPtr blockData;
            bool made = false;
        };
        tbb::enumerable_thread_specific<ThreadData> threadData;
        std::atomic<bool> cancelled{false};
        std::atomic<std::uint32_t> done{0};
        std::mutex progressLock;

        m_arena.execute([&] {
            tbb::parallel_for(
                tbb::blocked_range<std::uint32_t>(0, n, grain),
                [&](const tbb::blocked_range<std::uint32_t>& r) {
                    ThreadData& local = threadData.local();
                    if (!local.made) {
                        local.blockData = job->CreateBlockData();
                        local.made = true;
                    }
                    for (std::uint32_t i = r.begin(); i != r.end(); ++i) {
                        job->ProcessBlock(local.blockData.get(), i);
                        const std::uint32_t d = done.fetch_add(1, std::memory_order_relaxed) + 1;
                        if (progress && d % 100 == 0) {
                            std::lock_guard<std::mutex> guard(progressLock);
                            if (!cancelled.load() && !(*progress)(d, n))
                                cancelled.store(true);
                        }
                        if (cancelled.load(std::memory_order_relaxed))
                            break;
                    }
                },
                tbb::simple_partitioner());
        });
        if (cancelled.load())
            return false;
        if (progress)
            (*progress)(n, n);
        std::vector<IBlockDataPtr> all;
        for (ThreadData& t : threadData)
            all.push_back(t.blockData);
        job->CombineBlockData(all);
        return true;
    }

private:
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
