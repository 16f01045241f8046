#pragma once
// Small meshes that show the cases topology edits must survive.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace meshfix {

using gsk::Vector3f;
using gsk::VFTriangleMesh;

inline void addVertices(VFTriangleMesh& m, const std::vector<Vector3f>& points)
{
    for (const Vector3f& p : points)
        m.AppendVertex(p);
}

// One triangle (0, 1, 2).
inline void Triangle(VFTriangleMesh& m)
{
    addVertices(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.AppendTriangle(0, 1, 2);
}

// Closed fan: centre vertex 0 with six ring vertices 1..6, triangles 0..5.
inline void Fan(VFTriangleMesh& m)
{
    m.AppendVertex(Vector3f(0, 0, 0));
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 3.14159265f / 3.0f;
        m.AppendVertex(Vector3f(std::cos(a), std::sin(a), 0));
    }
    for (unsigned i = 0; i < 6; ++i)
        m.AppendTriangle(0, 1 + i, 1 + (i + 1) % 6);
}

// Two fans of two triangles each that touch in vertex 0 only.
inline void BowTie(VFTriangleMesh& m)
{
    addVertices(m, {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 0, 0}, {-1, 1, 0}});
    m.AppendTriangle(0, 2, 1);
    m.AppendTriangle(0, 3, 2);
    m.AppendTriangle(0, 5, 4);
    m.AppendTriangle(0, 6, 5);
}

// Three triangles on the edge 0-1 (a fin of three pages).
inline void NonManifoldEdge(VFTriangleMesh& m)
{
    addVertices(m, {{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, {0.5f, -1, 0}, {0.5f, 0, 1}});
    m.AppendTriangle(0, 1, 2);
    m.AppendTriangle(1, 0, 3);
    m.AppendTriangle(0, 1, 4);
}

// Closed tetrahedron, outward winding.
inline void Tetrahedron(VFTriangleMesh& m)
{
    addVertices(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    m.AppendTriangle(0, 2, 1);
    m.AppendTriangle(0, 1, 3);
    m.AppendTriangle(1, 2, 3);
    m.AppendTriangle(2, 0, 3);
}

// Open grid of n x n quads, two triangles each; vertex (i, j) = i * (n + 1) + j.
inline void Grid(VFTriangleMesh& m, unsigned n = 4)
{
    for (unsigned i = 0; i <= n; ++i)
        for (unsigned j = 0; j <= n; ++j)
            m.AppendVertex(Vector3f(float(j), float(i), 0));
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = 0; j < n; ++j) {
            const unsigned a = i * (n + 1) + j, b = a + 1, c = a + n + 1, d = c + 1;
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, c);
        }
}

inline void OpenGrid(VFTriangleMesh& m)
{
    Grid(m, 4);
}

struct Named {
    std::string name;
    std::function<void(VFTriangleMesh&)> build;
};

inline std::vector<Named> All()
{
    return {{"triangle", Triangle}, {"fan", Fan},         {"bowtie", BowTie},
            {"nonmanifold", NonManifoldEdge}, {"tetrahedron", Tetrahedron}, {"grid", OpenGrid}};
}

} // namespace meshfix
