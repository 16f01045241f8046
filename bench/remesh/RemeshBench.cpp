// Remeshing and hole filling on a 1M-triangle torus, beside CGAL on the same
// mesh:
//  - five refinement steps with the edge-length range around the mean edge
//    length (split above 4/3, collapse below 4/5 of it), against CGAL's
//    isotropic_remeshing with five iterations to that length;
//  - filling one hole of about 200 boundary edges with a refined patch,
//    against CGAL's triangulate_refine_and_fair_hole.
// The quadric reduction to a tenth is timed too, without a peer.
// Each run starts from a fresh copy of the mesh; the copy is not timed.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshReducer.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/SimpleHoleFiller.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/border.h>
#include <CGAL/Polygon_mesh_processing/remesh.h>
#include <CGAL/Polygon_mesh_processing/triangulate_hole.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

using gsk::Vector3f;
using gsk::VFTriangleMesh;

constexpr unsigned kAround = 1000; // along the big circle
constexpr unsigned kTube = 500;    // around the tube: 2 * 1000 * 500 = 1M triangles
constexpr float kR = 3.0f, kr = 1.0f;

Vector3f TorusPoint(unsigned i, unsigned j)
{
    const float pi = 3.14159265f;
    const float u = 2 * pi * float(i % kAround) / kAround, v = 2 * pi * float(j % kTube) / kTube;
    // A little waviness so that the quadric and curvature terms have work.
    const float rr = kr * (1 + 0.05f * std::sin(9 * u) * std::sin(4 * v));
    return Vector3f((kR + rr * std::cos(v)) * std::cos(u), (kR + rr * std::cos(v)) * std::sin(u), rr * std::sin(v));
}

// Triangles of the torus, with those whose first corner lies within the
// hole radius of the hole centre left out.
struct Torus
{
    std::vector<Vector3f> points;
    std::vector<std::array<unsigned, 3>> triangles;
    std::vector<std::array<unsigned, 3>> holed;
    double meanEdge = 0;

    Torus()
    {
        for (unsigned i = 0; i < kAround; ++i)
            for (unsigned j = 0; j < kTube; ++j)
                points.push_back(TorusPoint(i, j));
        auto at = [](unsigned i, unsigned j) { return (i % kAround) * kTube + j % kTube; };
        const Vector3f centre = TorusPoint(0, 0);
        for (unsigned i = 0; i < kAround; ++i)
            for (unsigned j = 0; j < kTube; ++j) {
                const std::array<unsigned, 3> t0{at(i, j), at(i + 1, j), at(i + 1, j + 1)};
                const std::array<unsigned, 3> t1{at(i, j), at(i + 1, j + 1), at(i, j + 1)};
                for (const auto& t : {t0, t1}) {
                    triangles.push_back(t);
                    if ((points[t[0]] - centre).Length() > 0.3f)
                        holed.push_back(t);
                }
            }
        double sum = 0;
        for (const auto& t : triangles)
            for (int k = 0; k < 3; ++k)
                sum += (points[t[k]] - points[t[(k + 1) % 3]]).Length();
        meanEdge = sum / (3.0 * double(triangles.size()));
    }
};

const Torus& TheTorus()
{
    static const Torus torus;
    return torus;
}

void BuildOurs(const std::vector<std::array<unsigned, 3>>& tris, VFTriangleMesh& mesh)
{
    const Torus& t = TheTorus();
    for (const Vector3f& p : t.points)
        mesh.AppendVertex(p);
    for (const auto& tri : tris)
        mesh.AppendTriangle(tri[0], tri[1], tri[2]);
}

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalMesh = CGAL::Surface_mesh<K::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

void BuildCgal(const std::vector<std::array<unsigned, 3>>& tris, CgalMesh& mesh)
{
    const Torus& t = TheTorus();
    std::vector<CgalMesh::Vertex_index> v;
    v.reserve(t.points.size());
    for (const Vector3f& p : t.points)
        v.push_back(mesh.add_vertex(K::Point_3(p.X(), p.Y(), p.Z())));
    for (const auto& tri : tris)
        mesh.add_face(v[tri[0]], v[tri[1]], v[tri[2]]);
    // Vertices that lost every face to the hole.
    std::vector<CgalMesh::Vertex_index> isolated;
    for (auto vi : mesh.vertices())
        if (mesh.is_isolated(vi))
            isolated.push_back(vi);
    for (auto vi : isolated)
        mesh.remove_vertex(vi);
    mesh.collect_garbage();
}

void BM_RemeshOurs(benchmark::State& state)
{
    const double L = TheTorus().meanEdge;
    for (auto _ : state) {
        state.PauseTiming();
        VFTriangleMesh mesh;
        BuildOurs(TheTorus().triangles, mesh);
        std::vector<unsigned> roi;
        roi.reserve(mesh.GetTriangleCount());
        for (unsigned t : mesh.Triangles())
            roi.push_back(t);
        state.ResumeTiming();
        gsk::MeshRefinement r;
        r.SetMesh(&mesh, nullptr);
        r.SetROI(roi, false);
        r.SetEdgeLengthRange(float(L * 4.0 / 5.0), float(L * 4.0 / 3.0));
        r.SetSmoothSpeed(0.5f);
        for (int i = 0; i < 5; ++i)
            r.RefineStep();
        state.counters["triangles"] = double(mesh.GetTriangleCount());
    }
}

void BM_RemeshCgal(benchmark::State& state)
{
    const double L = TheTorus().meanEdge;
    for (auto _ : state) {
        state.PauseTiming();
        CgalMesh mesh;
        BuildCgal(TheTorus().triangles, mesh);
        state.ResumeTiming();
        PMP::isotropic_remeshing(faces(mesh), L, mesh, CGAL::parameters::number_of_iterations(5));
        state.counters["triangles"] = double(mesh.number_of_faces());
    }
}

void BM_FillHoleOurs(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        VFTriangleMesh mesh;
        BuildOurs(TheTorus().holed, mesh);
        std::vector<unsigned> loose;
        for (unsigned v : mesh.Vertices())
            if (mesh.GetTriangleCount(v) == 0)
                loose.push_back(v);
        for (unsigned v : loose)
            mesh.RemoveVertex(v);
        std::vector<std::vector<unsigned>> loops;
        MeshUtils::FindBoundaryLoops(mesh, loops);
        state.ResumeTiming();
        gsk::SimpleHoleFiller filler;
        filler.SetMesh(&mesh);
        gsk::SimpleHoleFiller::FillOptions options;
        options.bRefine = true;
        options.nRefinePasses = 10;
        options.fSmoothStep = 0.5f;
        for (const auto& loop : loops)
            filler.FillHole(loop, options);
        state.counters["boundary"] = loops.empty() ? 0.0 : double(loops[0].size());
        state.counters["added"] = double(filler.m_vNewTriangles.size());
    }
}

void BM_FillHoleCgal(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CgalMesh mesh;
        BuildCgal(TheTorus().holed, mesh);
        std::vector<CgalMesh::Halfedge_index> borders;
        PMP::extract_boundary_cycles(mesh, std::back_inserter(borders));
        state.ResumeTiming();
        std::size_t added = 0;
        for (auto h : borders) {
            std::vector<CgalMesh::Face_index> faces;
            std::vector<CgalMesh::Vertex_index> vertices;
            PMP::triangulate_refine_and_fair_hole(mesh, h, std::back_inserter(faces), std::back_inserter(vertices));
            added += faces.size();
        }
        state.counters["added"] = double(added);
    }
}

// Not compared: the quadric reduction of the whole torus to a tenth, as
// the mesh-to-solid conversion runs it on its meshes.
void BM_ReduceOurs(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        VFTriangleMesh mesh;
        BuildOurs(TheTorus().triangles, mesh);
        state.ResumeTiming();
        gsk::MeshReducer reducer;
        reducer.SetMesh(&mesh);
        reducer.ReduceToTriangleCount(mesh.GetTriangleCount() / 10, nullptr);
        state.counters["triangles"] = double(mesh.GetTriangleCount());
    }
}

BENCHMARK(BM_ReduceOurs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RemeshOurs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RemeshCgal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FillHoleOurs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillHoleCgal)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
