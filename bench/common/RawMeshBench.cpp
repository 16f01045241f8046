// Raw-mesh computations on grids on both sides of the parallel threshold
// (90000 faces), and point sampling at a fixed output size.
#include "common/objects/PointSampling.h"
#include "common/objects/RawMesh.h"
#include "platform/pointcloud/PointNode.h"

#include <benchmark/benchmark.h>
#include <oneapi/tbb/global_control.h>

#include <cmath>
#include <memory>

using namespace Morvik::Objects;

namespace {

std::unique_ptr<RawMesh> bentGrid(std::uint32_t side)
{
    auto mesh = std::make_unique<RawMesh>(UIntIndexType);
    mesh->reservePositions((side + 1) * (side + 1));
    for (std::uint32_t y = 0; y <= side; ++y)
        for (std::uint32_t x = 0; x <= side; ++x) {
            mesh->pushBackPosition(Vector3<float>(float(x), float(y), std::sin(x * 0.1f) * std::cos(y * 0.1f)));
            mesh->pushBackTextureCoord(Vector2<float>(float(x) / side, float(y) / side));
        }
    for (std::uint32_t y = 0; y < side; ++y)
        for (std::uint32_t x = 0; x < side; ++x) {
            const std::uint32_t a = y * (side + 1) + x;
            for (std::uint32_t i : {a, a + 1, a + side + 2, a, a + side + 2, a + side + 1})
                mesh->pushBackIndex(i);
        }
    return mesh;
}

void BM_CalculateNormals(benchmark::State& state)
{
    const auto mesh = bentGrid(static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state)
        mesh->calculate_normals();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mesh->indicesSize() / 3));
}
// 1600 x 1600 quads: the 5M-triangle size of the loader benchmarks.
BENCHMARK(BM_CalculateNormals)->Arg(200)->Arg(212)->Arg(213)->Arg(1000)->Arg(1600)->Unit(benchmark::kMillisecond);

void BM_CalculateNormalsOneThread(benchmark::State& state)
{
    tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    BM_CalculateNormals(state);
}
BENCHMARK(BM_CalculateNormalsOneThread)->Arg(1600)->Unit(benchmark::kMillisecond);

void BM_CalculateTangents(benchmark::State& state)
{
    const auto mesh = bentGrid(static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state)
        mesh->calculate_tangent_normals();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mesh->indicesSize() / 3));
}
BENCHMARK(BM_CalculateTangents)->Arg(212)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_BoundingBox(benchmark::State& state)
{
    const auto mesh = bentGrid(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh->getBoundindBox(true));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mesh->positionsSize()));
}
BENCHMARK(BM_BoundingBox)->Unit(benchmark::kMillisecond);

void BM_SampleMesh(benchmark::State& state)
{
    const auto mesh = bentGrid(300);
    mesh->calculate_normals();
    const RawMaterial material;
    const Matrix4<float> identity;
    std::vector<Norvel::Esmira::Zkt::PointNode> points;
    for (auto _ : state) {
        points.clear();
        PointSampling::sampleMesh(*mesh, 10.0f, material, points, identity);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_SampleMesh)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
