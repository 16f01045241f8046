// Undo records and index conversions on a 500k-triangle grid: recording a
// region of 20k triangles as a mesh change, replaying it backward and
// forward, turning triangle lists into vertex lists, and the job manager's
// cost per run for a job of many small blocks.

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "GridFixture.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

namespace {

using sculpt_bench::buildGrid;
using sculpt_bench::region;

void BM_RecordRemovedRegion(benchmark::State& state)
{
    gsk::VFTriangleMesh mesh;
    buildGrid(mesh);
    const std::vector<unsigned> tris = region();
    for (auto _ : state) {
        gsk::MeshChange change;
        change.RecordRemovedTriangles(mesh, tris, nullptr);
        benchmark::DoNotOptimize(change.GetByteSize());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(tris.size()));
}
BENCHMARK(BM_RecordRemovedRegion)->Unit(benchmark::kMillisecond);

void BM_UndoRedoRegion(benchmark::State& state)
{
    boost::shared_ptr<gsk::GSurface> surface(new gsk::GSurface());
    buildGrid(surface->Mesh());
    const std::vector<unsigned> tris = region();
    gsk::MeshChange change;
    change.RecordRemovedTriangles(surface->Mesh(), tris, nullptr);
    for (auto _ : state) {
        change.Apply(*surface, true, false, false, nullptr);
        change.Apply(*surface, false, false, false, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * 2 * std::int64_t(tris.size()));
}
BENCHMARK(BM_UndoRedoRegion)->Unit(benchmark::kMillisecond);

void BM_TrianglesToVertices(benchmark::State& state)
{
    ParallelManager::SetNumThreads(std::uint64_t(state.range(0)));
    gsk::VFTriangleMesh mesh;
    buildGrid(mesh);
    const std::vector<unsigned> tris = region();
    std::vector<unsigned> scratch, out;
    for (auto _ : state) {
        out.clear();
        gsk::MeshIndexUtil::TrianglesToVertices(mesh, tris, out, &scratch);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(tris.size()));
    ParallelManager::SetNumThreads(1);
}
BENCHMARK(BM_TrianglesToVertices)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

class CountJob : public gsk::ISimpleBlockJob {
public:
    explicit CountJob(std::uint32_t n) : m_n(n) {}
    std::uint32_t GetNumBlocks() override { return m_n; }
    gsk::IBlockDataPtr CreateBlockData() override { return nullptr; }
    void ProcessBlock(gsk::IBlockData*, std::uint32_t i) override { m_sum.fetch_add(i, std::memory_order_relaxed); }
    std::uint32_t m_n;
    std::atomic<std::uint64_t> m_sum{0};
};

// Blocks of almost no work: what one run costs on each manager.
void BM_ExecuteSmallBlocks(benchmark::State& state)
{
    ParallelManager::SetNumThreads(std::uint64_t(state.range(0)));
    for (auto _ : state) {
        CountJob job(100000);
        ParallelManager::ExecuteJobs(&job);
        benchmark::DoNotOptimize(job.m_sum.load());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
    ParallelManager::SetNumThreads(1);
}
BENCHMARK(BM_ExecuteSmallBlocks)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
