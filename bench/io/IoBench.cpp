// Loading generated OBJ, binary STL and binary PLY files of about 1M and 5M
// triangles with this library's loaders and with the peer libraries, in MB/s
// of file read. The files (a wavy grid) are written once into the system
// temporary folder and reused.

#include "common/objects/Node.h"
#include "io/MeshIOService.h"
#include "io/ObjFileLoader.h"
#include "io/PlyFileLoader.h"
#include "io/StlFileLoader.h"

#include <benchmark/benchmark.h>
#include <oneapi/tbb/global_control.h>

#ifdef IO_BENCH_TINYOBJ
#include <tiny_obj_loader.h>
#endif
#ifdef IO_BENCH_ASSIMP
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#endif

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Grid {
    int side; // vertices per side; 2 (side-1)^2 triangles
    std::vector<float> xyz;
    std::vector<std::uint32_t> triangles;
};

Grid makeGrid(std::size_t triangleTarget)
{
    Grid grid;
    grid.side = int(std::sqrt(double(triangleTarget) / 2.0)) + 1;
    const int n = grid.side;
    grid.xyz.reserve(std::size_t(n) * n * 3);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            grid.xyz.push_back(float(x) * 0.01f);
            grid.xyz.push_back(float(y) * 0.01f);
            grid.xyz.push_back(0.05f * std::sin(float(x) * 0.05f) * std::cos(float(y) * 0.07f));
        }
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            const std::uint32_t a = y * n + x, b = a + 1, c = a + n, d = c + 1;
            grid.triangles.insert(grid.triangles.end(), {a, b, d, a, d, c});
        }
    return grid;
}

void appendFloat(std::string& out, float v)
{
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof(buffer), v);
    out.append(buffer, r.ptr);
}

void appendInt(std::string& out, std::uint32_t v)
{
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof(buffer), v);
    out.append(buffer, r.ptr);
}

std::string objText(const Grid& g)
{
    std::string out;
    out.reserve(g.xyz.size() * 10 + g.triangles.size() * 9);
    for (std::size_t i = 0; i < g.xyz.size(); i += 3) {
        out += "v ";
        appendFloat(out, g.xyz[i]);
        out += ' ';
        appendFloat(out, g.xyz[i + 1]);
        out += ' ';
        appendFloat(out, g.xyz[i + 2]);
        out += '\n';
    }
    for (std::size_t i = 0; i < g.triangles.size(); i += 3) {
        out += "f ";
        appendInt(out, g.triangles[i] + 1);
        out += ' ';
        appendInt(out, g.triangles[i + 1] + 1);
        out += ' ';
        appendInt(out, g.triangles[i + 2] + 1);
        out += '\n';
    }
    return out;
}

std::string stlBytes(const Grid& g)
{
    std::string out(80, ' ');
    const std::uint32_t count = std::uint32_t(g.triangles.size() / 3);
    out.append(reinterpret_cast<const char*>(&count), 4);
    out.reserve(84 + std::size_t(count) * 50);
    for (std::size_t i = 0; i < g.triangles.size(); i += 3) {
        const float normal[3] = {0, 0, 1};
        out.append(reinterpret_cast<const char*>(normal), 12);
        for (int k = 0; k < 3; ++k) out.append(reinterpret_cast<const char*>(&g.xyz[g.triangles[i + k] * 3]), 12);
        out.append(2, '\0');
    }
    return out;
}

std::string plyBytes(const Grid& g)
{
    std::string out = "ply\nformat binary_little_endian 1.0\nelement vertex " + std::to_string(g.xyz.size() / 3) +
                      "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
                      std::to_string(g.triangles.size() / 3) + "\nproperty list uchar int vertex_indices\nend_header\n";
    out.append(reinterpret_cast<const char*>(g.xyz.data()), g.xyz.size() * 4);
    for (std::size_t i = 0; i < g.triangles.size(); i += 3) {
        out += char(3);
        out.append(reinterpret_cast<const char*>(&g.triangles[i]), 12);
    }
    return out;
}

// The path of the generated file, made on first use.
const std::string& benchFile(const std::string& format, std::size_t triangles)
{
    static std::map<std::string, std::string> files;
    const std::string key = format + std::to_string(triangles);
    auto found = files.find(key);
    if (found != files.end()) return found->second;
    const auto folder = std::filesystem::temp_directory_path() / "lumora_io_bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / ("grid" + std::to_string(triangles) + "." + format)).string();
    if (!std::filesystem::exists(path)) {
        const Grid grid = makeGrid(triangles);
        const std::string bytes = format == "obj" ? objText(grid) : format == "stl" ? stlBytes(grid) : plyBytes(grid);
        std::ofstream(path + ".part", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        std::filesystem::rename(path + ".part", path);
    }
    return files[key] = path;
}

// Seconds spent in LoadStream (parsing, welding, the model) and in ReadGroup
// (the nodes' vertex normals), summed over the iterations.
struct PhaseTimes {
    double load = 0, groups = 0;
};

template <class Loader>
std::size_t loadWith(const std::string& path, PhaseTimes* phases = nullptr)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Loader loader;
    Morvik::IO::MeshStatus status;
    auto model = loader.LoadStream(std::wstring(path.begin(), path.end()), status);
    const auto loaded = Clock::now();
    std::size_t indices = 0;
    while (model && !loader.EndOfStream())
        indices += std::static_pointer_cast<Morvik::Objects::Node>(loader.ReadGroup())->mesh.indicesSize();
    if (phases) {
        phases->load += std::chrono::duration<double>(loaded - start).count();
        phases->groups += std::chrono::duration<double>(Clock::now() - loaded).count();
    }
    return indices;
}

void finish(benchmark::State& state, const std::string& path, std::size_t indices)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(path)));
    state.counters["triangles"] = double(indices / 3);
}

template <class Loader>
void BM_Ours(benchmark::State& state, const char* format)
{
    const std::string& path = benchFile(format, std::size_t(state.range(0)));
    std::size_t indices = 0;
    PhaseTimes phases;
    for (auto _ : state) benchmark::DoNotOptimize(indices = loadWith<Loader>(path, &phases));
    finish(state, path, indices);
    state.counters["load_ms"] = benchmark::Counter(phases.load * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["groups_ms"] = benchmark::Counter(phases.groups * 1e3, benchmark::Counter::kAvgIterations);
}

template <class Loader>
void BM_OursOneThread(benchmark::State& state, const char* format)
{
    tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    BM_Ours<Loader>(state, format);
}

void BM_OursObj(benchmark::State& state) { BM_Ours<Morvik::IO::ObjFileLoader>(state, "obj"); }
void BM_OursObjOneThread(benchmark::State& state) { BM_OursOneThread<Morvik::IO::ObjFileLoader>(state, "obj"); }

// The read floor: the file's bytes read into memory, the least any loader does.
void BM_ReadFloor(benchmark::State& state, const char* format)
{
    const std::string& path = benchFile(format, std::size_t(state.range(0)));
    std::vector<char> bytes(std::filesystem::file_size(path));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    finish(state, path, 0);
}
void BM_OursStl(benchmark::State& state) { BM_Ours<Morvik::IO::StlFileLoader>(state, "stl"); }
void BM_OursStlOneThread(benchmark::State& state) { BM_OursOneThread<Morvik::IO::StlFileLoader>(state, "stl"); }
void BM_OursPly(benchmark::State& state) { BM_Ours<Morvik::IO::PlyFileLoader>(state, "ply"); }
void BM_OursPlyOneThread(benchmark::State& state) { BM_OursOneThread<Morvik::IO::PlyFileLoader>(state, "ply"); }

#ifdef IO_BENCH_TINYOBJ
void BM_Tinyobj(benchmark::State& state)
{
    const std::string& path = benchFile("obj", std::size_t(state.range(0)));
    std::size_t indices = 0;
    for (auto _ : state) {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warning, error;
        tinyobj::LoadObj(&attrib, &shapes, &materials, &warning, &error, path.c_str(), nullptr, true);
        indices = shapes.empty() ? 0 : shapes[0].mesh.indices.size();
        benchmark::DoNotOptimize(attrib.vertices.data());
    }
    finish(state, path, indices);
}
#endif

#ifdef IO_BENCH_ASSIMP
void BM_Assimp(benchmark::State& state, const char* format)
{
    const std::string& path = benchFile(format, std::size_t(state.range(0)));
    std::size_t indices = 0;
    for (auto _ : state) {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(path, 0);
        indices = scene && scene->mNumMeshes ? std::size_t(scene->mMeshes[0]->mNumFaces) * 3 : 0;
        benchmark::DoNotOptimize(scene);
    }
    finish(state, path, indices);
}
#endif

// The grid as a one-node model, and the package it is saved to.
std::shared_ptr<Morvik::Objects::Model> gridModel(std::size_t triangles)
{
    static std::map<std::size_t, std::shared_ptr<Morvik::Objects::Model>> models;
    auto& model = models[triangles];
    if (model) return model;
    const Grid grid = makeGrid(triangles);
    model = std::make_shared<Morvik::Objects::Model>();
    auto node = std::make_shared<Morvik::Objects::Node>(Morvik::Objects::UIntIndexType, std::uint16_t(15));
    node->mesh.resizePositions(grid.xyz.size() / 3);
    std::memcpy(static_cast<void*>(node->mesh.positionsData()), grid.xyz.data(), grid.xyz.size() * 4);
    node->mesh.resizeIndices(grid.triangles.size());
    std::memcpy(node->mesh.indicesData(), grid.triangles.data(), grid.triangles.size() * 4);
    node->mesh.calculate_normals();
    node->CalculateBoundingBox();
    model->nodes.push_back(node);
    model->numberOfNodes = 1;
    return model;
}

std::wstring packagePath(std::size_t triangles)
{
    const auto path = std::filesystem::temp_directory_path() / "lumora_io_bench" / ("grid" + std::to_string(triangles) + ".vxm");
    std::filesystem::create_directories(path.parent_path());
    return path.wstring();
}

void BM_VxmSave(benchmark::State& state)
{
    const auto model = gridModel(std::size_t(state.range(0)));
    const std::wstring path = packagePath(std::size_t(state.range(0)));
    for (auto _ : state) {
        model->nodes.back()->isLast = false;
        if (!Morvik::IO::MeshIOService::writeMeshSynchronously(path, model)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(path)));
}

void BM_VxmLoad(benchmark::State& state)
{
    const std::wstring path = packagePath(std::size_t(state.range(0)));
    if (!std::filesystem::exists(path)) Morvik::IO::MeshIOService::writeMeshSynchronously(path, gridModel(std::size_t(state.range(0))));
    std::size_t indices = 0;
    for (auto _ : state) {
        auto model = Morvik::IO::MeshIOService::loadMeshSynchronously(path);
        if (!model) state.SkipWithError("load failed");
        indices = model ? std::static_pointer_cast<Morvik::Objects::Node>(model->nodes[0])->mesh.indicesSize() : 0;
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(path)));
    state.counters["triangles"] = double(indices / 3);
}

constexpr std::int64_t kOneMillion = 1000000, kFiveMillion = 5000000;

#define IO_SIZES Arg(kOneMillion)->Arg(kFiveMillion)->Unit(benchmark::kMillisecond)->UseRealTime()

BENCHMARK_CAPTURE(BM_ReadFloor, obj, "obj")->IO_SIZES;
BENCHMARK(BM_OursObj)->IO_SIZES;
BENCHMARK(BM_OursObjOneThread)->IO_SIZES;
#ifdef IO_BENCH_TINYOBJ
BENCHMARK(BM_Tinyobj)->IO_SIZES;
#endif
#ifdef IO_BENCH_ASSIMP
BENCHMARK_CAPTURE(BM_Assimp, obj, "obj")->IO_SIZES;
#endif
BENCHMARK_CAPTURE(BM_ReadFloor, stl, "stl")->IO_SIZES;
BENCHMARK(BM_OursStl)->IO_SIZES;
BENCHMARK(BM_OursStlOneThread)->IO_SIZES;
#ifdef IO_BENCH_ASSIMP
BENCHMARK_CAPTURE(BM_Assimp, stl, "stl")->IO_SIZES;
#endif
BENCHMARK_CAPTURE(BM_ReadFloor, ply, "ply")->IO_SIZES;
BENCHMARK(BM_OursPly)->IO_SIZES;
BENCHMARK(BM_OursPlyOneThread)->IO_SIZES;
#ifdef IO_BENCH_ASSIMP
BENCHMARK_CAPTURE(BM_Assimp, ply, "ply")->IO_SIZES;
#endif

BENCHMARK(BM_VxmSave)->IO_SIZES;
BENCHMARK(BM_VxmLoad)->IO_SIZES;

} // namespace

BENCHMARK_MAIN();
