// Region operations on a 500k-triangle grid and scene archives: a group
// flood over the whole grid, a fill inside a 20k-triangle region, one-ring
// growth with and without a scratch list, border erosion, and storing and
// restoring a one-file archive holding a 16 MiB block.

#include "sculpt/libgeometry/base/SceneArchive.h"
#include "sculpt/libgeometry/geometry/SerializerRecord.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "GridFixture.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

namespace MIU = gsk::MeshIndexUtil;
using sculpt_bench::buildGrid;
using sculpt_bench::region;

void BM_FloodFillWholeGroup(benchmark::State& state)
{
    gsk::VFTriangleMesh mesh;
    buildGrid(mesh);
    gsk::SameGroupValidityFunction sameGroup(&mesh);
    std::vector<unsigned> out;
    for (auto _ : state) {
        out.clear();
        MIU::FloodFillTriangles(mesh, 0, out, &sameGroup);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(mesh.GetTriangleCount()));
}
BENCHMARK(BM_FloodFillWholeGroup)->Unit(benchmark::kMillisecond);

void BM_FloodFillInRegion(benchmark::State& state)
{
    gsk::VFTriangleMesh mesh;
    buildGrid(mesh);
    const std::vector<unsigned> tris = region();
    for (auto _ : state) {
        std::vector<unsigned> work = tris;
        MIU::FloodFillInRegion(mesh, work, tris[tris.size() / 2]);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(tris.size()));
}
BENCHMARK(BM_FloodFillInRegion)->Unit(benchmark::kMillisecond);

void BM_GrowByOneRing(benchmark::State& state)
{
    gsk::VFTriangleMesh mesh;
    buildGrid(mesh);
    const std::vector<unsigned> tris = region();
    std::vector<unsigned> scratch;
    const bool bScratch = state.range(0) != 0;
    for (auto _ : state) {
        std::vector<unsigned> work = tris;
        MIU::GrowByOneRing(mesh, work, bScratch ? &scratch : nullptr);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(tris.size()));
}
BENCHMARK(BM_GrowByOneRing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ErodeTriangleSet(benchmark::State& state)
{
    gsk::VFTriangleMesh mesh;
    buildGrid(mesh);
    const std::vector<unsigned> tris = region();
    const std::set<unsigned> set(tris.begin(), tris.end());
    std::vector<unsigned> removed;
    for (auto _ : state) {
        std::set<unsigned> work = set;
        MIU::ErodeTriangleSet(mesh, work, &removed, false);
        benchmark::DoNotOptimize(removed.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(tris.size()));
}
BENCHMARK(BM_ErodeTriangleSet)->Unit(benchmark::kMillisecond);

void BM_SceneArchiveRoundTrip(benchmark::State& state)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("scene_archive_bench_" + std::to_string(::getpid()) + ".mix");
    std::vector<std::uint8_t> payload(16u << 20);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = std::uint8_t(i * 131);
    for (auto _ : state) {
        {
            px::SceneArchive archive;
            archive.NewBlock()->vData = payload;
            for (int k = 0; k < 100; ++k)
                archive.GetSerializer().AddRecord("MeshSO" + std::to_string(k), "MeshSO")->SetValue("MeshBlockID", 1u);
            archive.StoreToFile(path.wstring());
        }
        px::SceneArchive back;
        benchmark::DoNotOptimize(back.RestoreFromFile(path.wstring()));
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * std::int64_t(payload.size()) * 2);
}
BENCHMARK(BM_SceneArchiveRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
