// Sampling one scan into points and placing them in the model's coordinate
// system, as the point-cloud program drives the import plug-in: locally (a
// scale only), in a projected zone and in longitude and latitude.

#include "common/objects/Model.h"
#include "common/objects/Node.h"
#include "io/MeshIOService.h"
#include "platform/pointcloud/host/ImportPluginLibrary.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using Morvik::Objects::Vector3;

// A flat square of `metres` on a side, in millimetre coordinates, as one
// full-resolution chunk with its material.
std::string writeSquarePackage(const std::string& name, double metres, const std::wstring& targetCS,
                               const Vector3<double>& origin)
{
    auto model = std::make_shared<Morvik::Objects::Model>();
    Morvik::Objects::RawMaterial material;
    material.materialName(L"ground");
    model->materials.push_back(material);
    auto node = std::make_shared<Morvik::Objects::Node>(Morvik::Objects::UIntIndexType, std::uint16_t(15));
    const float side = float(metres * 1000.0);
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {side, 0.0f}, {side, side}, {0.0f, side}})
        node->mesh.pushBackPosition(Vector3<float>(x, y, 0.0f));
    for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
        node->mesh.pushBackIndex(corner);
    node->name = L"ground";
    node->CalculateVertexNormals();
    node->CalculateBoundingBox();
    model->nodes.push_back(node);
    model->geographicCS = targetCS;
    model->originInGeographicCS = origin;
    const auto path = std::filesystem::temp_directory_path() / name;
    if (!Morvik::IO::MeshIOService::writeMeshSynchronously(path.wstring(), model))
        throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

void importScan(benchmark::State& state, const std::wstring& targetCS, const Vector3<double>& origin)
{
    // 100 points a square metre: the side sets the point count.
    const double side = double(state.range(0));
    const std::string package =
        writeSquarePackage("pointcloud_bench_" + std::to_string(state.range(0)) + ".vxm", side, targetCS, origin);
    Norvel::Esmira::Zkt::Host::ImportPluginLibrary library(VXMZKTPLUGIN_PATH);
    auto& parser = *library.plugin().getFileParser(L".vxm");
    if (!parser.openFile(std::filesystem::path(package).wstring())) throw std::runtime_error("cannot open " + package);
    std::int64_t points = 0;
    for (auto _ : state) {
        parser.beginScan(0);
        Norvel::Esmira::Zkt::PointNode point;
        while (parser.readNextPoint(point)) {
            benchmark::DoNotOptimize(point);
            ++points;
        }
    }
    state.SetItemsProcessed(points);
    std::filesystem::remove(package);
}

void BM_ImportLocal(benchmark::State& state)
{
    importScan(state, L"", Vector3<double>(0.0, 0.0, 0.0));
}

void BM_ImportProjected(benchmark::State& state)
{
    importScan(state, L"UTM84-32N", Vector3<double>(500000.0, 4649776.0, 100.0));
}

void BM_ImportGeographic(benchmark::State& state)
{
    importScan(state, L"LL84", Vector3<double>(10.0, 45.0, 0.0));
}

BENCHMARK(BM_ImportLocal)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportProjected)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportGeographic)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
