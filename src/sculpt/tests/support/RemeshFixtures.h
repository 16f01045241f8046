#pragma once
// Fixtures and measures for the remeshing, reduction, hole-filling and
// welding tests: a closed grid cube, holes cut by box, area, volume,
// boundary edges and winding checks.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace remeshfix {

using gsk::Vector3f;
using gsk::VFTriangleMesh;

inline std::vector<unsigned> AllTriangles(const VFTriangleMesh& m)
{
    std::vector<unsigned> v;
    for (unsigned t : m.Triangles())
        v.push_back(t);
    return v;
}

inline Vector3f Position(const VFTriangleMesh& m, unsigned v)
{
    Vector3f p;
    m.GetVertex(v, p);
    return p;
}

inline Vector3f Corner(const VFTriangleMesh& m, unsigned t, int j) { return Position(m, m.GetTriangle(t)[j]); }

inline double Area(const VFTriangleMesh& m)
{
    double a = 0;
    for (unsigned t : m.Triangles())
        a += 0.5 * double((Corner(m, t, 1) - Corner(m, t, 0)).Cross(Corner(m, t, 2) - Corner(m, t, 0)).Length());
    return a;
}

inline double SignedVolume(const VFTriangleMesh& m)
{
    double v = 0;
    for (unsigned t : m.Triangles())
        v += double(Corner(m, t, 0).Dot(Corner(m, t, 1).Cross(Corner(m, t, 2)))) / 6.0;
    return v;
}

inline unsigned BoundaryEdgeCount(const VFTriangleMesh& m)
{
    unsigned n = 0;
    for (unsigned e : m.Edges())
        n += m.IsBoundaryEdge(e) ? 1 : 0;
    return n;
}

// Each directed edge appears in at most one triangle.
inline bool ConsistentlyWound(const VFTriangleMesh& m)
{
    std::set<std::pair<unsigned, unsigned>> seen;
    for (unsigned t : m.Triangles()) {
        const unsigned* v = m.GetTriangle(t);
        for (int j = 0; j < 3; ++j)
            if (!seen.insert({v[j], v[(j + 1) % 3]}).second)
                return false;
    }
    return true;
}

// Edges whose two triangles fold back onto each other (a dihedral angle
// sharper than about 45 degrees; a cube's edges are not folds).
inline unsigned FoldedEdgeCount(const VFTriangleMesh& m)
{
    unsigned n = 0;
    for (unsigned e : m.Edges()) {
        unsigned tris[2];
        m.GetEdgeTriPair(e, tris);
        if (tris[1] != gsk::IMesh::InvalidID && m.GetTriNormal(tris[0]).Dot(m.GetTriNormal(tris[1])) < -0.7f)
            ++n;
    }
    return n;
}

inline std::map<unsigned, Vector3f> Positions(const VFTriangleMesh& m, bool bBoundaryOnly)
{
    std::map<unsigned, Vector3f> out;
    for (unsigned v : m.Vertices())
        if (!bBoundaryOnly || m.IsBoundaryVertex(v))
            out[v] = Position(m, v);
    return out;
}

// Axis-aligned unit cube, each face an n x n grid, welded, wound outwards.
inline void GridCube(VFTriangleMesh& m, unsigned n)
{
    std::map<std::array<int, 3>, unsigned> ids;
    auto vertex = [&](const Vector3f& p) {
        const std::array<int, 3> key{int(std::lround(p.X() * n)), int(std::lround(p.Y() * n)),
                                     int(std::lround(p.Z() * n))};
        auto it = ids.find(key);
        if (it != ids.end())
            return it->second;
        return ids[key] = m.AppendVertex(p);
    };
    // (origin, u, v) with u x v pointing out of the cube.
    const Vector3f faces[6][3] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (const auto& f : faces)
        for (unsigned i = 0; i < n; ++i)
            for (unsigned j = 0; j < n; ++j) {
                auto at = [&](unsigned a, unsigned b) {
                    return vertex(f[0] + f[1] * (float(a) / n) + f[2] * (float(b) / n));
                };
                const unsigned p00 = at(i, j), p10 = at(i + 1, j), p11 = at(i + 1, j + 1), p01 = at(i, j + 1);
                m.AppendTriangle(p00, p10, p11);
                m.AppendTriangle(p00, p11, p01);
            }
}

// Removes the triangles whose centroid lies within the box.
inline void CutHole(VFTriangleMesh& m, const Vector3f& lo, const Vector3f& hi)
{
    for (unsigned t : AllTriangles(m)) {
        const Vector3f c = m.GetTriCentroid(t);
        if (c.X() > lo.X() && c.X() < hi.X() && c.Y() > lo.Y() && c.Y() < hi.Y() && c.Z() > lo.Z() && c.Z() < hi.Z())
            m.RemoveTriangle(t);
    }
}

// Grid of n x n quads in the z = 0 plane lifted into a smooth bump.
inline void BumpGrid(VFTriangleMesh& m, unsigned n, float fHeight)
{
    for (unsigned i = 0; i <= n; ++i)
        for (unsigned j = 0; j <= n; ++j) {
            const float x = float(j) / n, y = float(i) / n;
            m.AppendVertex(Vector3f(x, y, fHeight * std::sin(3.14159265f * x) * std::sin(3.14159265f * y)));
        }
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = 0; j < n; ++j) {
            const unsigned a = i * (n + 1) + j, b = a + 1, c = a + n + 1, d = c + 1;
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, c);
        }
}

} // namespace remeshfix
