#pragma once
// The engine code was written against the older TBB interface
// (task_scheduler_init, parallel_do, default_num_threads). oneTBB dropped
// those calls; this header maps each of them onto its current form so that
// every caller goes through one place. Include it only from .cpp files: it
// pulls in TBB's own headers.

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for_each.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace Morvik::TbbCompat {

// Number of threads TBB would use on its own (the old
// task_scheduler_init::default_num_threads()). Never below 1.
inline int defaultNumThreads()
{
    return std::max(1, tbb::info::default_concurrency());
}

// Clamps a requested thread count to [1, defaultNumThreads()]; a request of 0
// or less means "the default".
inline int clampThreadCount(int requested)
{
    const int available = defaultNumThreads();
    if (requested <= 0)
        return available;
    return std::min(requested, available);
}

// Scoped limit on the whole process's parallelism, the oneTBB form of a
// task_scheduler_init held for a scope. The limit is lifted when the object
// is destroyed. Several nested limits may exist; TBB applies the smallest.
class TaskSchedulerInit {
public:
    static constexpr int automatic = -1;

    explicit TaskSchedulerInit(int numThreads = automatic)
        : m_threads(clampThreadCount(numThreads))
        , m_limit(std::make_unique<tbb::global_control>(
              tbb::global_control::max_allowed_parallelism,
              static_cast<std::size_t>(m_threads)))
    {
    }

    TaskSchedulerInit(const TaskSchedulerInit&) = delete;
    TaskSchedulerInit& operator=(const TaskSchedulerInit&) = delete;

    static int default_num_threads() { return defaultNumThreads(); }
    int threads() const { return m_threads; }

    // The old interface allowed ending the limit before the object died.
    void terminate() { m_limit.reset(); }
    bool is_active() const { return m_limit != nullptr; }

private:
    int m_threads;
    std::unique_ptr<tbb::global_control> m_limit;
};

// Runs `work` inside an arena of at most `numThreads` threads (clamped as
// above) and returns its result. Unlike TaskSchedulerInit this limits only
// the work started here, so parallel callers do not throttle one another.
template <typename Work>
decltype(auto) runInArena(int numThreads, Work&& work)
{
    tbb::task_arena arena(clampThreadCount(numThreads));
    return arena.execute(std::forward<Work>(work));
}

// The old parallel_do: applies `body` to every element, in parallel, where
// the body may add more items through a feeder
// (void body(Item&, tbb::feeder<Item>&)) or take only the item.
template <typename Iterator, typename Body>
void parallelDo(Iterator first, Iterator last, const Body& body)
{
    tbb::parallel_for_each(first, last, body);
}

template <typename Range, typename Body>
void parallelDo(Range& range, const Body& body)
{
    tbb::parallel_for_each(range, body);
}

} // namespace Morvik::TbbCompat
