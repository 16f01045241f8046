// A textured torus of about 1M and 4M triangles, whose texture seam repeats
// positions with other texture coordinates, turned into a model: the
// corners of each material group welded on position and texture coordinate.
#include "common/objects/Model.h"
#include "topology/OpenMeshUtility.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using Morvik::Topology::OpenMeshUtility;
typedef OpenMeshUtility::Topology Mesh;

// nu × nv quads; the last column of quads runs to a column of vertices of its
// own at the seam, which shares positions with the first column.
Mesh& texturedTorus(int nu, int nv)
{
    static std::map<int, std::unique_ptr<Mesh>> cache;
    auto& slot = cache[nu];
    if (slot) return *slot;
    slot = std::make_unique<Mesh>();
    Mesh& mesh = *slot;
    mesh.request_vertex_texcoords2D();
    const float pi = 3.14159265358979f;
    std::vector<OpenMesh::VertexHandle> v;
    for (int i = 0; i <= nu; ++i)
        for (int j = 0; j < nv; ++j) {
            const float u = 2.0f * pi * float(i % nu) / float(nu), w = 2.0f * pi * float(j) / float(nv);
            const auto vh = mesh.add_vertex(OpenMesh::Vec3f((1.0f + 0.4f * std::cos(w)) * std::cos(u),
                                                            (1.0f + 0.4f * std::cos(w)) * std::sin(u),
                                                            0.4f * std::sin(w)));
            mesh.set_texcoord2D(vh, OpenMesh::Vec2f(float(i) / float(nu), float(j) / float(nv)));
            v.push_back(vh);
        }
    auto at = [&](int i, int j) { return v[std::size_t(i) * nv + std::size_t(j % nv)]; };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            mesh.add_face(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            mesh.add_face(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    return mesh;
}

void BM_TopologyToModel(benchmark::State& state)
{
    Mesh& mesh = state.range(0) == 4 ? texturedTorus(2000, 1000) : texturedTorus(1000, 500);
    for (auto _ : state) {
        const auto model = OpenMeshUtility::ToModel(&mesh);
        benchmark::DoNotOptimize(model.get());
    }
    state.counters["faces"] = double(mesh.n_faces());
}

} // namespace

BENCHMARK(BM_TopologyToModel)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
