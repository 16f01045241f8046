#pragma once
// Small meshes for the topology tests and one structural check that every
// mesh a test produces goes through.

#include "topology/OpenMeshUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Morvik::Topology::Testing {

typedef OpenMeshUtility::Topology Mesh;

inline OpenMesh::VertexHandle addVertex(Mesh& mesh, float x, float y, float z)
{
    return mesh.add_vertex(OpenMesh::Vec3f(x, y, z));
}

inline Mesh makeTwoTrianglesSharingOneVertex()
{
    Mesh mesh;
    const auto c = addVertex(mesh, 0, 0, 0);
    const auto a0 = addVertex(mesh, 1, 0, 0), a1 = addVertex(mesh, 1, 1, 0);
    const auto b0 = addVertex(mesh, -1, 0, 0), b1 = addVertex(mesh, -1, -1, 0);
    mesh.add_face(c, a0, a1);
    mesh.add_face(c, b0, b1);
    return mesh;
}

inline Mesh makeCube()
{
    Mesh mesh;
    std::vector<OpenMesh::VertexHandle> v;
    for (int i = 0; i < 8; ++i) v.push_back(addVertex(mesh, float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)));
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        mesh.add_face(v[q[0]], v[q[1]], v[q[2]]);
        mesh.add_face(v[q[0]], v[q[2]], v[q[3]]);
    }
    return mesh;
}

// A flat n×n grid of unit size in the plane z = 0, two triangles a cell.
inline Mesh makeGrid(int n)
{
    Mesh mesh;
    std::vector<OpenMesh::VertexHandle> v;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) v.push_back(addVertex(mesh, float(i) / n, float(j) / n, 0.0f));
    auto at = [&](int i, int j) { return v[j * (n + 1) + i]; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            mesh.add_face(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            mesh.add_face(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    return mesh;
}

// An open strip one triangle wide: every vertex lies on the boundary.
inline Mesh makeStrip(int triangles)
{
    Mesh mesh;
    std::vector<OpenMesh::VertexHandle> v;
    for (int i = 0; i < triangles + 2; ++i) v.push_back(addVertex(mesh, float(i / 2), float(i % 2), 0.0f));
    for (int i = 0; i < triangles; ++i) {
        if (i % 2 == 0)
            mesh.add_face(v[i], v[i + 1], v[i + 2]);
        else
            mesh.add_face(v[i], v[i + 2], v[i + 1]);
    }
    return mesh;
}

// A closed unit sphere: `rings` latitude bands of `segments` quads, poles as
// fans.
inline Mesh makeSphere(int rings, int segments)
{
    Mesh mesh;
    const float pi = 3.14159265358979f;
    const auto north = addVertex(mesh, 0, 0, 1);
    std::vector<OpenMesh::VertexHandle> v;
    for (int r = 1; r < rings; ++r) {
        const float theta = pi * float(r) / float(rings);
        for (int s = 0; s < segments; ++s) {
            const float phi = 2.0f * pi * float(s) / float(segments);
            v.push_back(addVertex(mesh, std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                                  std::cos(theta)));
        }
    }
    const auto south = addVertex(mesh, 0, 0, -1);
    auto at = [&](int r, int s) { return v[(r - 1) * segments + (s % segments)]; };
    for (int s = 0; s < segments; ++s) mesh.add_face(north, at(1, s), at(1, s + 1));
    for (int r = 1; r < rings - 1; ++r)
        for (int s = 0; s < segments; ++s) {
            mesh.add_face(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            mesh.add_face(at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
    for (int s = 0; s < segments; ++s) mesh.add_face(south, at(rings - 1, s + 1), at(rings - 1, s));
    return mesh;
}

// Indices in range, live faces are triangles over live, distinct vertices,
// and the halfedge links agree with one another.
inline void validate(const Mesh& mesh)
{
    const int nv = int(mesh.n_vertices());
    const int nh = int(mesh.n_halfedges());
    for (auto fh : mesh.all_faces()) {
        if (mesh.status(fh).deleted()) continue;
        const auto h0 = mesh.halfedge_handle(fh);
        ASSERT_TRUE(h0.is_valid() && h0.idx() < nh) << "face " << fh.idx();
        std::set<int> corners;
        auto h = h0;
        for (int i = 0; i < 3; ++i, h = mesh.next_halfedge_handle(h)) {
            ASSERT_EQ(mesh.face_handle(h), fh) << "face " << fh.idx();
            const auto vh = mesh.to_vertex_handle(h);
            ASSERT_TRUE(vh.is_valid() && vh.idx() < nv);
            ASSERT_FALSE(mesh.status(vh).deleted()) << "face " << fh.idx() << " uses a deleted vertex";
            ASSERT_EQ(mesh.from_vertex_handle(mesh.next_halfedge_handle(h)), vh);
            ASSERT_EQ(mesh.prev_halfedge_handle(mesh.next_halfedge_handle(h)), h);
            ASSERT_EQ(mesh.opposite_halfedge_handle(mesh.opposite_halfedge_handle(h)), h);
            corners.insert(vh.idx());
        }
        ASSERT_EQ(h, h0) << "face " << fh.idx() << " is not a triangle";
        ASSERT_EQ(corners.size(), 3u) << "face " << fh.idx() << " is degenerate";
    }
    for (auto vh : mesh.all_vertices()) {
        if (mesh.status(vh).deleted()) continue;
        const auto h = mesh.halfedge_handle(vh);
        if (h.is_valid()) ASSERT_EQ(mesh.from_vertex_handle(h), vh) << "vertex " << vh.idx();
    }
}

typedef std::array<float, 9> TriangleKey;

// A live face as its three corner positions, rotated so the smallest comes
// first (orientation kept).
inline TriangleKey triangleKey(const Mesh& mesh, OpenMesh::FaceHandle fh)
{
    std::array<OpenMesh::Vec3f, 3> p;
    int i = 0;
    for (auto vh : mesh.fv_range(fh)) p[i++] = mesh.point(vh);
    auto less = [](const OpenMesh::Vec3f& a, const OpenMesh::Vec3f& b) {
        return std::lexicographical_compare(a.data(), a.data() + 3, b.data(), b.data() + 3);
    };
    int first = 0;
    for (int k = 1; k < 3; ++k)
        if (less(p[k], p[first])) first = k;
    TriangleKey key;
    for (int k = 0; k < 3; ++k)
        for (int a = 0; a < 3; ++a) key[3 * k + a] = p[(first + k) % 3][a];
    return key;
}

inline std::set<TriangleKey> triangleSet(const Mesh& mesh)
{
    std::set<TriangleKey> set;
    for (auto fh : mesh.faces()) set.insert(triangleKey(mesh, fh));
    return set;
}

inline std::set<std::array<float, 3>> boundaryPositions(const Mesh& mesh)
{
    std::set<std::array<float, 3>> set;
    for (auto vh : mesh.vertices())
        if (mesh.is_boundary(vh)) {
            const auto& p = mesh.point(vh);
            set.insert({p[0], p[1], p[2]});
        }
    return set;
}

inline std::set<std::array<float, 3>> positions(const Mesh& mesh)
{
    std::set<std::array<float, 3>> set;
    for (auto vh : mesh.vertices()) {
        const auto& p = mesh.point(vh);
        set.insert({p[0], p[1], p[2]});
    }
    return set;
}

} // namespace Morvik::Topology::Testing
