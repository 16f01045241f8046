// Reading and writing the sculpting library's mesh files: a grid of 200,000
// triangles written once per format into a scratch folder, then read back
// (binary STL under each weld strategy) and written again.

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "platform/win/TextCodec.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr unsigned kQuads = 316; // 316 x 316 quads, 199,712 triangles

const gsk::VFTriangleMesh& Grid()
{
    static const gsk::VFTriangleMesh mesh = [] {
        gsk::VFTriangleMesh m;
        for (unsigned i = 0; i <= kQuads; ++i)
            for (unsigned j = 0; j <= kQuads; ++j)
                m.AppendVertex(gsk::Vector3f(float(j) * 0.1f, float(i) * 0.1f, float((i * j) % 7) * 0.01f));
        for (unsigned i = 0; i < kQuads; ++i)
            for (unsigned j = 0; j < kQuads; ++j) {
                const unsigned a = i * (kQuads + 1) + j, b = a + 1, c = a + kQuads + 1, d = c + 1;
                m.AppendTriangle(a, b, d);
                m.AppendTriangle(a, d, c);
            }
        return m;
    }();
    return mesh;
}

std::wstring ScratchPath(const std::string& name)
{
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / "sculpt_mesh_files_bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return platform::win::fromOsText((folder / name).string());
}

bool WriteFile(const std::string& name, std::int32_t bBinary)
{
    gsk::MeshFileWriter writer(ScratchPath(name));
    writer.m_bBinary = bBinary;
    writer.AddMesh(&Grid());
    return writer.Write();
}

void Write(benchmark::State& state, const std::string& name, std::int32_t bBinary)
{
    for (auto _ : state)
        if (!WriteFile(name, bBinary))
            state.SkipWithError("write failed");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * Grid().GetTriangleCount());
}

void Read(benchmark::State& state, const std::string& name, std::int32_t bBinary, gsk::STLWeldStrategy eWeld)
{
    if (!WriteFile(name, bBinary)) {
        state.SkipWithError("write failed");
        return;
    }
    for (auto _ : state) {
        gsk::MeshFileReader reader(ScratchPath(name));
        reader.m_eSTLWeldStrategy = eWeld;
        if (!reader.Read())
            state.SkipWithError(reader.m_sError.c_str());
        benchmark::DoNotOptimize(reader.m_vObjects.size());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * Grid().GetTriangleCount());
}

using gsk::STLWeldStrategy;
BENCHMARK_CAPTURE(Write, obj, std::string("grid.obj"), 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, ply, std::string("grid.ply"), 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, stl_binary, std::string("grid.stl"), 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, obj, std::string("grid.obj"), 0, STLWeldStrategy::Adaptive)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, ply, std::string("grid.ply"), 0, STLWeldStrategy::Adaptive)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, stl_ascii, std::string("ascii.stl"), 0, STLWeldStrategy::Exact)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, stl_exact, std::string("binary.stl"), 1, STLWeldStrategy::Exact)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, stl_tolerance, std::string("binary.stl"), 1, STLWeldStrategy::Tolerance)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, stl_adaptive, std::string("binary.stl"), 1, STLWeldStrategy::Adaptive)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
