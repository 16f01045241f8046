// Building, walking one-rings of and collapsing edges in a 1M-triangle
// mesh, with the sculpting kernel and with OpenMesh's array kernel. Both
// work on the same grid of 707 x 707 quads (999,698 triangles), and both
// collapse the same set of separated interior edges, each after its own
// collapse test.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr unsigned kQuads = 707;
constexpr unsigned kSide = kQuads + 1;

using OMesh = OpenMesh::TriMesh_ArrayKernelT<>;

unsigned vertexAt(unsigned i, unsigned j)
{
    return i * kSide + j;
}

void buildSculpt(gsk::VFTriangleMesh& m)
{
    for (unsigned i = 0; i < kSide; ++i)
        for (unsigned j = 0; j < kSide; ++j)
            m.AppendVertex(gsk::Vector3f(float(j), float(i), 0));
    for (unsigned i = 0; i < kQuads; ++i)
        for (unsigned j = 0; j < kQuads; ++j) {
            const unsigned a = vertexAt(i, j), b = a + 1, c = a + kSide, d = c + 1;
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, c);
        }
}

void buildOpenMesh(OMesh& m)
{
    std::vector<OMesh::VertexHandle> v;
    v.reserve(kSide * kSide);
    for (unsigned i = 0; i < kSide; ++i)
        for (unsigned j = 0; j < kSide; ++j)
            v.push_back(m.add_vertex(OMesh::Point(float(j), float(i), 0)));
    for (unsigned i = 0; i < kQuads; ++i)
        for (unsigned j = 0; j < kQuads; ++j) {
            const unsigned a = vertexAt(i, j), b = a + 1, c = a + kSide, d = c + 1;
            m.add_face(v[a], v[b], v[d]);
            m.add_face(v[a], v[d], v[c]);
        }
}

// Horizontal interior edges three quads apart in both directions: no two
// share a neighbourhood, so every collapse stays valid after the others.
std::vector<std::pair<unsigned, unsigned>> collapseEdges()
{
    std::vector<std::pair<unsigned, unsigned>> edges;
    for (unsigned i = 2; i + 2 < kSide; i += 3)
        for (unsigned j = 2; j + 3 < kSide; j += 3)
            edges.emplace_back(vertexAt(i, j + 1), vertexAt(i, j));
    return edges;
}

void BM_Build_Sculpt(benchmark::State& state)
{
    for (auto _ : state) {
        auto m = std::make_unique<gsk::VFTriangleMesh>();
        buildSculpt(*m);
        benchmark::DoNotOptimize(m->GetTriangleCount());
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
}

void BM_Build_OpenMesh(benchmark::State& state)
{
    for (auto _ : state) {
        auto m = std::make_unique<OMesh>();
        buildOpenMesh(*m);
        benchmark::DoNotOptimize(m->n_faces());
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
}

void BM_OneRing_Sculpt(benchmark::State& state)
{
    gsk::VFTriangleMesh m;
    buildSculpt(m);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        gsk::IMesh::VertexIteration it;
        for (unsigned v : m.Vertices()) {
            it.vID = v;
            m.BeginVertexEdges(it);
            for (unsigned n = m.NextVertexNeighbour(it); n != gsk::IMesh::InvalidID; n = m.NextVertexNeighbour(it))
                sum += n;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_OneRing_OpenMesh(benchmark::State& state)
{
    OMesh m;
    buildOpenMesh(m);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (auto vh : m.vertices())
            for (auto vv = m.cvv_iter(vh); vv.is_valid(); ++vv)
                sum += unsigned(vv->idx());
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Collapse_Sculpt(benchmark::State& state)
{
    const auto edges = collapseEdges();
    std::size_t collapsed = 0;
    std::size_t keptAsListed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<gsk::VFTriangleMesh>();
        buildSculpt(*m);
        state.ResumeTiming();
        collapsed = 0;
        keptAsListed = 0;
        for (const auto& [keep, erase] : edges) {
            const unsigned e = m->FindEdge(keep, erase);
            if (m->CanCollapseEdge(e, nullptr, false)) {
                unsigned kept = gsk::IMesh::InvalidID;
                m->CollapseEdge(e, nullptr, &kept);
                ++collapsed;
                keptAsListed += kept == keep ? 1 : 0;
            }
        }
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.counters["collapses"] = double(collapsed);
    // The kernel chooses the surviving end itself; on this grid it keeps the
    // same end that the OpenMesh run keeps (the half-edge's to-vertex), so
    // both runs perform the same collapses. This counter shows it.
    state.counters["kept_as_listed"] = double(keptAsListed);
}

void BM_Collapse_OpenMesh(benchmark::State& state)
{
    const auto edges = collapseEdges();
    std::size_t collapsed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<OMesh>();
        m->request_vertex_status();
        m->request_edge_status();
        m->request_face_status();
        buildOpenMesh(*m);
        state.ResumeTiming();
        collapsed = 0;
        for (const auto& [keep, erase] : edges) {
            // OpenMesh collapses the from-vertex of a half-edge into its to-vertex.
            const auto heh = m->find_halfedge(OMesh::VertexHandle(int(erase)), OMesh::VertexHandle(int(keep)));
            if (heh.is_valid() && m->is_collapse_ok(heh)) {
                m->collapse(heh);
                ++collapsed;
            }
        }
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.counters["collapses"] = double(collapsed);
}

} // namespace

BENCHMARK(BM_Build_Sculpt)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Build_OpenMesh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneRing_Sculpt)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OneRing_OpenMesh)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Collapse_Sculpt)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Collapse_OpenMesh)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
