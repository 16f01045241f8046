// Whole-mesh measures and transforms. The queries are one parallel pass over
// an element array with per-chunk partial results combined by reduction.
#include "topology/OpenMeshUtility.h"

#include "common/objects/Matrix4.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/parallel_reduce.h>

#include <algorithm>
#include <limits>

namespace Morvik::Topology {

namespace {

typedef OpenMeshUtility::Topology Topology;
typedef tbb::blocked_range<std::size_t> Range;

template <class Test>
unsigned long long countFaces(const Topology& mesh, Test test)
{
    const std::size_t n = mesh.n_faces();
    if (n == 0) return 0;
    return tbb::parallel_reduce(
        Range(0, n, 1024), 0ull,
        [&](const Range& r, unsigned long long count) {
            for (std::size_t f = r.begin(); f != r.end(); ++f) {
                const OpenMesh::FaceHandle fh(static_cast<int>(f));
                if (!mesh.status(fh).deleted() && test(fh)) ++count;
            }
            return count;
        },
        std::plus<unsigned long long>());
}

bool hasSelectedVertex(const Topology& mesh, OpenMesh::FaceHandle fh)
{
    for (auto vh : mesh.fv_range(fh))
        if (mesh.status(vh).selected()) return true;
    return false;
}

bool touchesBoundaryByEdge(const Topology& mesh, OpenMesh::FaceHandle fh)
{
    return mesh.is_boundary(fh, false);
}

struct Extent {
    OpenMesh::Vec3f min{std::numeric_limits<float>::max()};
    OpenMesh::Vec3f max{-std::numeric_limits<float>::max()};
    void join(const Extent& o)
    {
        min.minimize(o.min);
        max.maximize(o.max);
    }
};

} // namespace

Objects::Box<float> OpenMeshUtility::ComputeBoundingBox(const Topology* topology)
{
    const Topology& mesh = *topology;
    const Extent extent = tbb::parallel_reduce(
        Range(0, mesh.n_vertices(), 2048), Extent(),
        [&](const Range& r, Extent e) {
            for (std::size_t v = r.begin(); v != r.end(); ++v) {
                const OpenMesh::VertexHandle vh(static_cast<int>(v));
                if (mesh.status(vh).deleted()) continue;
                const auto& p = mesh.point(vh);
                e.min.minimize(p);
                e.max.maximize(p);
            }
            return e;
        },
        [](Extent a, const Extent& b) {
            a.join(b);
            return a;
        });
    return Objects::Box<float>(Objects::Vector3<float>(extent.min[0], extent.min[1], extent.min[2]),
                               Objects::Vector3<float>(extent.max[0], extent.max[1], extent.max[2]));
}

unsigned long long OpenMeshUtility::GetVertexCount(const Topology& mesh)
{
    const std::size_t n = mesh.n_vertices();
    if (n == 0) return 0;
    return tbb::parallel_reduce(
        Range(0, n, 2048), 0ull,
        [&](const Range& r, unsigned long long count) {
            for (std::size_t v = r.begin(); v != r.end(); ++v)
                if (!mesh.status(OpenMesh::VertexHandle(static_cast<int>(v))).deleted()) ++count;
            return count;
        },
        std::plus<unsigned long long>());
}

unsigned long long OpenMeshUtility::GetFaceCount(const Topology& mesh)
{
    return countFaces(mesh, [](OpenMesh::FaceHandle) { return true; });
}

unsigned long long OpenMeshUtility::GetSelectedFaceCount(const Topology& mesh)
{
    return countFaces(mesh, [&](OpenMesh::FaceHandle fh) { return hasSelectedVertex(mesh, fh); });
}

unsigned long long OpenMeshUtility::GetNonBoundaryFaceCount(const Topology& mesh)
{
    return countFaces(mesh, [&](OpenMesh::FaceHandle fh) { return !touchesBoundaryByEdge(mesh, fh); });
}

unsigned long long OpenMeshUtility::GetNonBoundaryAndSelectedFaceCount(const Topology& mesh)
{
    return countFaces(mesh, [&](OpenMesh::FaceHandle fh) {
        return !touchesBoundaryByEdge(mesh, fh) && hasSelectedVertex(mesh, fh);
    });
}

double OpenMeshUtility::calcSurfaceArea(const Topology& mesh)
{
    const std::size_t n = mesh.n_faces();
    if (n == 0) return 0.0;
    return tbb::parallel_reduce(
        Range(0, n, 1024), 0.0,
        [&](const Range& r, double sum) {
            for (std::size_t f = r.begin(); f != r.end(); ++f) {
                const OpenMesh::FaceHandle fh(static_cast<int>(f));
                if (mesh.status(fh).deleted()) continue;
                const auto h0 = mesh.halfedge_handle(fh);
                const auto h1 = mesh.next_halfedge_handle(h0);
                const auto h2 = mesh.next_halfedge_handle(h1);
                const auto& p0 = mesh.point(mesh.to_vertex_handle(h0));
                const auto& p1 = mesh.point(mesh.to_vertex_handle(h1));
                const auto& p2 = mesh.point(mesh.to_vertex_handle(h2));
                const float length = OpenMesh::cross(p1 - p0, p2 - p0).norm();
                sum += double(length) * 0.5;
            }
            return sum;
        },
        std::plus<double>());
}

void OpenMeshUtility::TransformMesh(Topology& mesh, const Objects::Matrix4<float>& matrix)
{
    const bool hasNormals = mesh.has_vertex_normals();
    for (auto vh : mesh.vertices()) { // skips deleted and hidden vertices
        const auto& p = mesh.point(vh);
        const Objects::Vector3<float> q = matrix.TransformPoint(Objects::Vector3<float>(p[0], p[1], p[2]));
        mesh.set_point(vh, {q.x, q.y, q.z});
        if (hasNormals) {
            const auto& n = mesh.normal(vh);
            const Objects::Vector3<float> m = matrix.TransformVector(Objects::Vector3<float>(n[0], n[1], n[2]));
            mesh.set_normal(vh, {m.x, m.y, m.z});
        }
    }
}

void OpenMeshUtility::FlipUVs(Topology* topology)
{
    Topology& mesh = *topology;
    if (!mesh.has_vertex_texcoords2D()) return;
    tbb::parallel_for(Range(0, mesh.n_vertices(), 2048), [&](const Range& r) {
        for (std::size_t v = r.begin(); v != r.end(); ++v) {
            const OpenMesh::VertexHandle vh(static_cast<int>(v));
            auto t = mesh.texcoord2D(vh);
            t[1] = 1.0f - t[1];
            mesh.set_texcoord2D(vh, t);
        }
    });
}

} // namespace Morvik::Topology
