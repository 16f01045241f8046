// Cost of handing small tasks to the task queues, beside the same work on a
// plain TBB task group.
//
// Throughput: a batch of small tasks posted with dispatchAsync, until all of
// them have run. Latency: one small task posted and waited for
// (dispatchSync), one at a time. Level 0 posted from the main thread runs
// inside the posting call, so its figures are the cost of the call itself.

#include "kernel/TbbCompat.h"
#include "kernel/tasks/Dispatch.h"
#include "kernel/tasks/TaskQueue.h"

#include <benchmark/benchmark.h>

#include <oneapi/tbb/task_group.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cstdint>

namespace {

constexpr int kBatch = 1000;

// The small task: a few dozen operations of real work.
std::uint64_t smallWork(std::uint64_t seed)
{
    std::uint64_t value = seed;
    for (int i = 0; i < 32; ++i)
        value = value * 6364136223846793005ULL + 1442695040888963407ULL;
    return value;
}

void waitForCount(const std::atomic<int>& done, int expected)
{
    while (done.load(std::memory_order_acquire) < expected) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::yieldCurrentThread();
    }
}

void BM_DispatchAsyncThroughput(benchmark::State& state)
{
    const auto level = static_cast<QBCore::EQualityOfService>(state.range(0));
    std::atomic<std::uint64_t> sink{0};
    for (auto _ : state) {
        std::atomic<int> done{0};
        for (int i = 0; i < kBatch; ++i)
            QBCore::dispatchAsync(
                [&, i] {
                    sink.fetch_add(smallWork(std::uint64_t(i)), std::memory_order_relaxed);
                    done.fetch_add(1, std::memory_order_release);
                },
                level);
        waitForCount(done, kBatch);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["workers"] = QBCore::TaskQueue::getGlobalQueue(level)->getMaxConcurrency();
}
BENCHMARK(BM_DispatchAsyncThroughput)->DenseRange(0, 4)->ArgName("level")->UseRealTime();

void BM_TaskGroupThroughput(benchmark::State& state)
{
    std::atomic<std::uint64_t> sink{0};
    tbb::task_group group;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            group.run([&, i] { sink.fetch_add(smallWork(std::uint64_t(i)), std::memory_order_relaxed); });
        group.wait();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["workers"] = Morvik::TbbCompat::defaultNumThreads();
}
BENCHMARK(BM_TaskGroupThroughput)->UseRealTime();

void BM_DispatchSyncLatency(benchmark::State& state)
{
    const auto level = static_cast<QBCore::EQualityOfService>(state.range(0));
    std::uint64_t sink = 0;
    for (auto _ : state)
        QBCore::dispatchSync([&] { sink += smallWork(sink); }, level);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchSyncLatency)->DenseRange(0, 4)->ArgName("level")->UseRealTime();

void BM_TaskGroupLatency(benchmark::State& state)
{
    std::uint64_t sink = 0;
    tbb::task_group group;
    for (auto _ : state) {
        group.run([&] { sink += smallWork(sink); });
        group.wait();
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TaskGroupLatency)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The queues need the application object; the benchmarks run on its
    // (main) thread, which serves level 0.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
