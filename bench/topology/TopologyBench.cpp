// Decimating a bumpy torus of about 1M and 4M triangles (a regular grid,
// every vertex of valence six) to 10% of its faces. Quality is measured
// against the analytic surface the mesh samples: the distance of every
// result face's centre to that surface, as a mean and a maximum (the tube
// radius is 0.4, the ring radius 1).
#include "topology/OpenMeshUtility.h"

#include <OpenMesh/Tools/Decimater/DecimaterT.hh>
#include <OpenMesh/Tools/Decimater/ModQuadricT.hh>
#include <benchmark/benchmark.h>
#ifdef TOPOLOGY_BENCH_MESHOPT
#include <meshoptimizer.h>
#endif

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using Morvik::Topology::OpenMeshUtility;
typedef OpenMeshUtility::Topology Mesh;

constexpr float kPi = 3.14159265358979f;
constexpr float kKeep = 0.1f;

constexpr float kRing = 1.0f;

float tubeRadius(float u, float v)
{
    return 0.4f + 0.03f * std::sin(7.0f * u) * std::cos(5.0f * v);
}

float surfaceError(const OpenMesh::Vec3f& p)
{
    const float u = std::atan2(p[1], p[0]);
    const float planar = std::sqrt(p[0] * p[0] + p[1] * p[1]) - kRing;
    const float v = std::atan2(p[2], planar);
    return std::abs(std::sqrt(planar * planar + p[2] * p[2]) - tubeRadius(u, v));
}

// nu × nv quads around the ring and the tube, two triangles each.
const Mesh& bumpyTorus(int nu, int nv)
{
    static std::map<int, std::unique_ptr<Mesh>> cache;
    auto& slot = cache[nu];
    if (slot) return *slot;
    slot = std::make_unique<Mesh>();
    Mesh& mesh = *slot;
    mesh.reserve(std::size_t(nu) * nv, std::size_t(nu) * nv * 3, std::size_t(nu) * nv * 2);
    std::vector<OpenMesh::VertexHandle> v;
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            const float u = 2.0f * kPi * float(i) / float(nu) - kPi;
            const float w = 2.0f * kPi * float(j) / float(nv) - kPi;
            const float r = tubeRadius(u, w);
            v.push_back(mesh.add_vertex(OpenMesh::Vec3f((kRing + r * std::cos(w)) * std::cos(u),
                                                        (kRing + r * std::cos(w)) * std::sin(u), r * std::sin(w))));
        }
    auto at = [&](int i, int j) { return v[std::size_t(i % nu) * nv + std::size_t(j % nv)]; };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            mesh.add_face(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            mesh.add_face(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    return mesh;
}

const Mesh& torusFor(const benchmark::State& state)
{
    return state.range(0) == 4 ? bumpyTorus(2000, 1000) : bumpyTorus(1000, 500);
}

struct Quality {
    double mean = 0.0;
    double max = 0.0;
    std::size_t faces = 0;
};

template <class Corners>
Quality measure(std::size_t faceCount, Corners corners)
{
    Quality q;
    for (std::size_t f = 0; f < faceCount; ++f) {
        OpenMesh::Vec3f a, b, c;
        if (!corners(f, a, b, c)) continue;
        const double error = surfaceError((a + b + c) / 3.0f);
        q.mean += error;
        q.max = std::max(q.max, error);
        ++q.faces;
    }
    if (q.faces) q.mean /= double(q.faces);
    return q;
}

Quality measure(const Mesh& mesh)
{
    return measure(mesh.n_faces(), [&](std::size_t f, OpenMesh::Vec3f& a, OpenMesh::Vec3f& b, OpenMesh::Vec3f& c) {
        const OpenMesh::FaceHandle fh(static_cast<int>(f));
        if (mesh.status(fh).deleted()) return false;
        auto h = mesh.halfedge_handle(fh);
        a = mesh.point(mesh.to_vertex_handle(h));
        h = mesh.next_halfedge_handle(h);
        b = mesh.point(mesh.to_vertex_handle(h));
        c = mesh.point(mesh.to_vertex_handle(mesh.next_halfedge_handle(h)));
        return true;
    });
}

void report(benchmark::State& state, std::size_t inputFaces, const Quality& q)
{
    state.counters["faces_in"] = double(inputFaces);
    state.counters["faces_out"] = double(q.faces);
    state.counters["mean_err"] = q.mean;
    state.counters["max_err"] = q.max;
}

template <class Decimate>
void runOnCopy(benchmark::State& state, Decimate decimate)
{
    const Mesh& original = torusFor(state);
    Quality q;
    for (auto _ : state) {
        state.PauseTiming();
        auto mesh = std::make_unique<Mesh>(original);
        state.ResumeTiming();
        decimate(*mesh);
        state.PauseTiming();
        q = measure(*mesh);
        mesh.reset();
        state.ResumeTiming();
    }
    report(state, original.n_faces(), q);
}

void BM_SerialDecimation(benchmark::State& state)
{
    runOnCopy(state, [](Mesh& mesh) { OpenMeshUtility::DecimateMesh(&mesh, 1.0f - kKeep, 0.1, 70.0, true); });
}

void BM_ParallelDecimation(benchmark::State& state)
{
    runOnCopy(state, [](Mesh& mesh) {
        OpenMeshUtility::DecimateMeshParallel(&mesh, 1.0f - kKeep, 0.1, 70.0, true, false, true);
    });
}

void BM_OpenMeshQuadricDecimater(benchmark::State& state)
{
    runOnCopy(state, [](Mesh& mesh) {
        OpenMesh::Decimater::DecimaterT<Mesh> decimater(mesh);
        OpenMesh::Decimater::ModQuadricT<Mesh>::Handle quadric;
        decimater.add(quadric);
        decimater.module(quadric).unset_max_err();
        decimater.initialize();
        decimater.decimate_to_faces(0, std::size_t(float(mesh.n_faces()) * kKeep));
        mesh.garbage_collection();
    });
}

#ifdef TOPOLOGY_BENCH_MESHOPT
void BM_MeshoptSimplify(benchmark::State& state)
{
    const Mesh& original = torusFor(state);
    std::vector<float> positions;
    std::vector<unsigned int> indices;
    for (auto vh : original.vertices())
        for (float c : original.point(vh)) positions.push_back(c);
    for (auto fh : original.faces())
        for (auto vh : original.fv_range(fh)) indices.push_back(unsigned(vh.idx()));
    std::vector<unsigned int> result(indices.size());
    std::size_t count = 0;
    for (auto _ : state) {
        count = meshopt_simplify(result.data(), indices.data(), indices.size(), positions.data(),
                                 positions.size() / 3, sizeof(float) * 3,
                                 std::size_t(float(indices.size() / 3) * kKeep) * 3, 1.0f, 0, nullptr);
        benchmark::DoNotOptimize(count);
    }
    auto point = [&](unsigned int i) { return OpenMesh::Vec3f(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]); };
    const Quality q = measure(count / 3, [&](std::size_t f, OpenMesh::Vec3f& a, OpenMesh::Vec3f& b, OpenMesh::Vec3f& c) {
        a = point(result[3 * f]);
        b = point(result[3 * f + 1]);
        c = point(result[3 * f + 2]);
        return true;
    });
    report(state, indices.size() / 3, q);
}
BENCHMARK(BM_MeshoptSimplify)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

BENCHMARK(BM_SerialDecimation)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParallelDecimation)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenMeshQuadricDecimater)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
