// Octree build, 1M nearest-point queries and 1M first-hit ray queries on a
// 1M-triangle closed bumpy sphere, beside CGAL's AABB tree on the same
// triangles and the same query points and rays.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using gsk::Vector3f;

constexpr unsigned kRings = 500;
constexpr unsigned kSlices = 1000; // 2 * 500 * 1000 - 2 * 1000 = 998,000 triangles
constexpr std::size_t kQueries = 1000000;

struct Scene
{
    gsk::VFTriangleMesh mesh;
    std::vector<Vector3f> points;
    std::vector<Vector3f> directions;

    Scene()
    {
        const float pi = 3.14159265f;
        const unsigned top = mesh.AppendVertex(Vector3f(0, 0, 1));
        for (unsigned r = 1; r < kRings; ++r)
            for (unsigned s = 0; s < kSlices; ++s) {
                const float th = pi * r / kRings, ph = 2 * pi * s / kSlices;
                const float rad = 1 + 0.05f * std::sin(7 * ph) * std::sin(5 * th);
                mesh.AppendVertex(
                    Vector3f(rad * std::sin(th) * std::cos(ph), rad * std::sin(th) * std::sin(ph), std::cos(th)));
            }
        const unsigned bottom = mesh.AppendVertex(Vector3f(0, 0, -1));
        auto at = [](unsigned r, unsigned s) { return 1 + (r - 1) * kSlices + s % kSlices; };
        for (unsigned s = 0; s < kSlices; ++s) {
            mesh.AppendTriangle(top, at(1, s), at(1, s + 1));
            for (unsigned r = 1; r + 1 < kRings; ++r) {
                mesh.AppendTriangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
                mesh.AppendTriangle(at(r, s), at(r + 1, s + 1), at(r, s + 1));
            }
            mesh.AppendTriangle(bottom, at(kRings - 1, s + 1), at(kRings - 1, s));
        }
        std::mt19937 random(42);
        std::uniform_real_distribution<float> coord(-1.3f, 1.3f);
        std::normal_distribution<float> normal;
        points.resize(kQueries);
        directions.resize(kQueries);
        for (std::size_t i = 0; i < kQueries; ++i) {
            points[i] = Vector3f(coord(random), coord(random), coord(random));
            Vector3f d(normal(random), normal(random), normal(random));
            d.Normalize();
            directions[i] = d;
        }
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

using K = CGAL::Simple_cartesian<double>;
using CgalTriangle = K::Triangle_3;
using Primitive = CGAL::AABB_triangle_primitive<K, std::vector<CgalTriangle>::const_iterator>;
using CgalTree = CGAL::AABB_tree<CGAL::AABB_traits<K, Primitive>>;

std::vector<CgalTriangle> CgalTriangles(const gsk::VFTriangleMesh& mesh)
{
    std::vector<CgalTriangle> tris;
    tris.reserve(mesh.GetTriangleCount());
    for (unsigned t : mesh.Triangles()) {
        Vector3f v[3];
        mesh.GetTriVertices(t, v);
        tris.emplace_back(K::Point_3(v[0][0], v[0][1], v[0][2]), K::Point_3(v[1][0], v[1][1], v[1][2]),
                          K::Point_3(v[2][0], v[2][1], v[2][2]));
    }
    return tris;
}

void OctreeBuild(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state) {
        gsk::IMeshOctree octree;
        octree.SetMesh(&scene.mesh);
        octree.SetMaxDepth(int(state.range(0)));
        octree.Rebuild();
        benchmark::DoNotOptimize(octree.GetRoot());
    }
    state.counters["triangles"] = scene.mesh.GetTriangleCount();
}

void CgalBuild(benchmark::State& state)
{
    Scene& scene = TheScene();
    const std::vector<CgalTriangle> tris = CgalTriangles(scene.mesh);
    for (auto _ : state) {
        CgalTree tree(tris.begin(), tris.end());
        tree.build();
        tree.accelerate_distance_queries();
        benchmark::DoNotOptimize(tree.size());
    }
}

void OctreeNearest(benchmark::State& state)
{
    Scene& scene = TheScene();
    gsk::IMeshOctree octree;
    octree.SetMesh(&scene.mesh);
    octree.SetMaxDepth(int(state.range(0)));
    octree.Rebuild();
    for (auto _ : state) {
        double sum = 0;
        for (const Vector3f& p : scene.points) {
            Vector3f nearest;
            unsigned t;
            octree.FindNearestTriangle(p, nearest, t);
            sum += nearest[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void CgalNearest(benchmark::State& state)
{
    Scene& scene = TheScene();
    const std::vector<CgalTriangle> tris = CgalTriangles(scene.mesh);
    CgalTree tree(tris.begin(), tris.end());
    tree.build();
    tree.accelerate_distance_queries();
    for (auto _ : state) {
        double sum = 0;
        for (const Vector3f& p : scene.points)
            sum += tree.closest_point(K::Point_3(p[0], p[1], p[2])).x();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void OctreeRay(benchmark::State& state)
{
    Scene& scene = TheScene();
    gsk::IMeshOctree octree;
    octree.SetMesh(&scene.mesh);
    octree.SetMaxDepth(int(state.range(0)));
    octree.Rebuild();
    for (auto _ : state) {
        std::size_t nHits = 0;
        for (std::size_t i = 0; i < kQueries; ++i) {
            Vector3f hit;
            unsigned t;
            nHits += octree.FindNearestHitTriangle(scene.points[i], scene.directions[i], hit, t) ? 1 : 0;
        }
        benchmark::DoNotOptimize(nHits);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void CgalRay(benchmark::State& state)
{
    Scene& scene = TheScene();
    const std::vector<CgalTriangle> tris = CgalTriangles(scene.mesh);
    CgalTree tree(tris.begin(), tris.end());
    tree.build();
    for (auto _ : state) {
        std::size_t nHits = 0;
        for (std::size_t i = 0; i < kQueries; ++i) {
            const Vector3f& p = scene.points[i];
            const Vector3f& d = scene.directions[i];
            const K::Ray_3 ray(K::Point_3(p[0], p[1], p[2]), K::Vector_3(d[0], d[1], d[2]));
            nHits += tree.first_intersection(ray) ? 1 : 0;
        }
        benchmark::DoNotOptimize(nHits);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// A brush step empties a small patch of triangles; compaction afterwards,
// incremental (dirty lists) against full (whole tree).
void OctreeCompactAfterPatch(benchmark::State& state)
{
    Scene& scene = TheScene();
    gsk::IMeshOctree octree;
    octree.SetMesh(&scene.mesh);
    octree.SetMaxDepth(10);
    octree.Rebuild();
    const bool bIncremental = state.range(0) != 0;
    octree.SetTrackDirtyNodes(bIncremental);
    std::vector<std::uint32_t> patch;
    for (std::uint32_t t = 400000; t < 400000 + 2000; ++t)
        patch.push_back(t);
    for (auto _ : state) {
        state.PauseTiming();
        octree.RemoveTriangles(patch);
        state.ResumeTiming();
        std::int32_t nReleased = 0;
        if (bIncremental)
            octree.CompactDirtyNodes(nReleased);
        else
            octree.Compact(false);
        benchmark::DoNotOptimize(nReleased);
        state.PauseTiming();
        octree.UpdateTriangles(patch);
        if (bIncremental)
            octree.CompactDirtyNodes(nReleased);
        state.ResumeTiming();
    }
}

} // namespace

// Depth 12 is the octree default; 10 suits this triangle size.
BENCHMARK(OctreeBuild)->Arg(12)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CgalBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OctreeNearest)->Arg(12)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CgalNearest)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OctreeRay)->Arg(12)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CgalRay)->Unit(benchmark::kMillisecond)->Iterations(1);
// 0: full compaction, 1: dirty-node compaction.
BENCHMARK(OctreeCompactAfterPatch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20);

BENCHMARK_MAIN();
