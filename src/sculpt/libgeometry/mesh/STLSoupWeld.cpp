#include "sculpt/libgeometry/mesh/STLSoupWeld.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/ParticleGrid.h"

#include "platform/bytes/WeldTable.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace gsk {
namespace {

constexpr unsigned kInvalid = IMesh::InvalidID;

Vector3f ToFloat(const Vector3d& p)
{
    return Vector3f(float(p.X()), float(p.Y()), float(p.Z()));
}

// 128 cells along the largest extent of the soup's box, from its minimum.
void SetUpGrid(const STLSolid& soup, ParticleGrid<unsigned, double>& grid)
{
    Vector3d lo = soup.vPositions[0], hi = lo;
    for (const Vector3d& p : soup.vPositions)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    double extent = 0;
    for (int k = 0; k < 3; ++k)
        extent = std::max(extent, hi[k] - lo[k]);
    grid.Initialize(lo, extent * 0.0078125);
}

void AddColor(VFTriangleMesh& mesh, unsigned v, const Color4f& color)
{
    Color4f sum = mesh.GetVertexColor(v);
    sum.r += color.r;
    sum.g += color.g;
    sum.b += color.b;
    sum.a += 1.0f;
    mesh.SetVertexColor(v, sum);
}

// Alpha counted the contributions; a vertex without any stays white.
void AverageColors(VFTriangleMesh& mesh)
{
    for (unsigned v : mesh.Vertices()) {
        const Color4f sum = mesh.GetVertexColor(v);
        if (sum.a > 0)
            mesh.SetVertexColor(v, Color4f(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1.0f));
        else
            mesh.SetVertexColor(v, Color4f(1, 1, 1, 1));
    }
}

struct WeldPoint
{
    Vector3d vPosition;
    std::vector<unsigned> vCorners;
    std::vector<unsigned> vTriangles;
};

struct WeldedTriangle
{
    unsigned vPoints[3];
    Color4f color;
};

Vector3d UnitNormal(const Vector3d& a, const Vector3d& b, const Vector3d& c)
{
    Vector3d n = (b - a).Cross(c - a);
    const double length = n.Length();
    return length > 0 ? n / length : Vector3d(0, 0, 0);
}

// For each edge k of triangle t (corners k, k + 1), the welded triangles that
// share exactly that edge, run the other way, and do not face away from t.
void FindEdgeNeighbours(const std::vector<WeldPoint>& points, const std::vector<WeldedTriangle>& triangles,
                        unsigned t, std::vector<unsigned> vEdges[3], float fThreshold)
{
    const unsigned* tp = triangles[t].vPoints;
    const Vector3d nt = UnitNormal(points[tp[0]].vPosition, points[tp[1]].vPosition, points[tp[2]].vPosition);
    const bool bValidT = std::fabs(nt.Length() - 1.0) < 1e-4;
    std::set<unsigned> candidates;
    for (int k = 0; k < 3; ++k)
        for (unsigned u : points[tp[k]].vTriangles)
            if (u != t)
                candidates.insert(u);
    for (unsigned u : candidates) {
        const unsigned* up = triangles[u].vPoints;
        if (up[0] >= points.size() || up[1] >= points.size() || up[2] >= points.size())
            continue;
        const Vector3d nu = UnitNormal(points[up[0]].vPosition, points[up[1]].vPosition, points[up[2]].vPosition);
        const bool bValidU = std::fabs(nu.Length() - 1.0) < 1e-4;
        if (bValidT && bValidU && nt.Dot(nu) < fThreshold)
            continue;
        int nShared = 0, nEdge = -1;
        for (int k = 0; k < 3; ++k) {
            const unsigned a = tp[k], b = tp[(k + 1) % 3];
            for (int j = 0; j < 3; ++j)
                if (up[j] == b && up[(j + 1) % 3] == a) {
                    ++nShared;
                    nEdge = k;
                }
        }
        if (nShared == 1)
            vEdges[nEdge].push_back(u);
    }
}

} // namespace

bool GenerateMesh_Exact(const STLSolid& soup, VFTriangleMesh& mesh, bool bWeld, bool bColors)
{
    const std::size_t nPositions = soup.vPositions.size();
    if (nPositions == 0)
        return true;
    std::vector<unsigned> vertexOf(nPositions, kInvalid);
    const Color4f start = bWeld && bColors ? Color4f(0, 0, 0, 0) : Color4f(1, 1, 1, 1);
    if (bWeld) {
        // The mesh keeps float positions, so corners equal as floats are one
        // point; the weld table numbers them by first use.
        const platform::bytes::WeldNumbering welded = platform::bytes::weldItems<3>(nPositions, [&](std::size_t i) {
            const Vector3f p = ToFloat(soup.vPositions[i]);
            return platform::bytes::positionWeldKey(p.X(), p.Y(), p.Z());
        });
        std::vector<unsigned> vertices(welded.vertexFirstItem.size());
        for (std::size_t k = 0; k < vertices.size(); ++k) {
            vertices[k] = mesh.AppendVertex(ToFloat(soup.vPositions[welded.vertexFirstItem[k]]));
            mesh.SetVertexColor(vertices[k], start);
        }
        for (std::size_t i = 0; i < nPositions; ++i)
            vertexOf[i] = vertices[welded.itemVertex[i]];
    } else {
        for (std::size_t i = 0; i < nPositions; ++i) {
            vertexOf[i] = mesh.AppendVertex(ToFloat(soup.vPositions[i]));
            mesh.SetVertexColor(vertexOf[i], start);
        }
    }
    for (const STLTriangle& tri : soup.vTriangles) {
        unsigned v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = tri.vCorners[k] < nPositions ? vertexOf[tri.vCorners[k]] : kInvalid;
        if (v[0] == kInvalid || v[1] == kInvalid || v[2] == kInvalid || v[0] == v[1] || v[1] == v[2] ||
            v[0] == v[2])
            continue;
        mesh.AppendTriangle(v[0], v[1], v[2]);
        if (bColors)
            for (unsigned vertex : v)
                AddColor(mesh, vertex, tri.color);
    }
    if (bColors)
        AverageColors(mesh);
    return true;
}

bool GenerateMesh_Tolerance(const STLSolid& soup, VFTriangleMesh& mesh, double dDistanceSquared, bool bColors)
{
    const std::size_t nPositions = soup.vPositions.size();
    if (nPositions == 0)
        return true;
    ParticleGrid<unsigned, double> grid;
    SetUpGrid(soup, grid);

    std::vector<WeldPoint> points;
    std::vector<unsigned> pointOf(nPositions, kInvalid);
    for (unsigned t = 0; t < nPositions; ++t) {
        const Vector3d& p = soup.vPositions[t];
        for (unsigned w : grid.GetVoxelList(grid.ToGrid(p)))
            if ((points[w].vPosition - p).SquaredLength() <= dDistanceSquared) {
                points[w].vCorners.push_back(t);
                pointOf[t] = w;
                break;
            }
        if (pointOf[t] == kInvalid) {
            pointOf[t] = unsigned(points.size());
            points.push_back(WeldPoint{p, {t}, {}});
            grid.Insert(pointOf[t], p);
        }
    }

    std::vector<WeldedTriangle> triangles;
    for (const STLTriangle& tri : soup.vTriangles) {
        WeldedTriangle welded;
        bool bValid = true;
        for (int k = 0; k < 3; ++k) {
            welded.vPoints[k] = tri.vCorners[k] < nPositions ? pointOf[tri.vCorners[k]] : kInvalid;
            bValid = bValid && welded.vPoints[k] != kInvalid;
        }
        const unsigned* w = welded.vPoints;
        if (!bValid || w[0] == w[1] || w[1] == w[2] || w[0] == w[2])
            continue;
        welded.color = tri.color;
        const unsigned index = unsigned(triangles.size());
        triangles.push_back(welded);
        for (unsigned point : welded.vPoints)
            points[point].vTriangles.push_back(index);
    }

    std::set<unsigned> unvisited;
    for (unsigned t = 0; t < triangles.size(); ++t)
        unvisited.insert(unvisited.end(), t);
    while (!unvisited.empty()) {
        std::map<unsigned, unsigned> vertexOfPoint;
        std::vector<unsigned> stack{*unvisited.begin()};
        unvisited.erase(unvisited.begin());
        while (!stack.empty()) {
            const unsigned t = stack.back();
            stack.pop_back();
            unvisited.erase(t);
            unsigned v[3];
            for (int k = 0; k < 3; ++k) {
                const unsigned point = triangles[t].vPoints[k];
                auto found = vertexOfPoint.find(point);
                if (found == vertexOfPoint.end()) {
                    const unsigned vertex = mesh.AppendVertex(ToFloat(points[point].vPosition));
                    mesh.SetVertexColor(vertex, Color4f(1, 1, 1, 1));
                    found = vertexOfPoint.emplace(point, vertex).first;
                }
                v[k] = found->second;
                if (bColors)
                    AddColor(mesh, v[k], triangles[t].color);
            }
            mesh.AppendTriangle(v[0], v[1], v[2]);

            std::vector<unsigned> edges[3];
            FindEdgeNeighbours(points, triangles, t, edges, -0.9999f);
            for (int k = 0; k < 3; ++k) {
                const unsigned a = triangles[t].vPoints[k], b = triangles[t].vPoints[(k + 1) % 3];
                const auto va = vertexOfPoint.find(a), vb = vertexOfPoint.find(b);
                if (va != vertexOfPoint.end() && vb != vertexOfPoint.end()) {
                    const unsigned e = mesh.FindEdge(va->second, vb->second);
                    if (e != kInvalid && !mesh.IsBoundaryEdge(e))
                        continue;
                }
                if (edges[k].size() > 1)
                    continue;
                std::vector<unsigned> open;
                for (unsigned u : edges[k])
                    if (unvisited.count(u))
                        open.push_back(u);
                if (open.size() == 1) {
                    stack.push_back(open[0]);
                    unvisited.erase(open[0]);
                }
            }
        }
    }
    if (bColors)
        AverageColors(mesh);
    return true;
}

std::uint32_t CountOpenEdges(const VFTriangleMesh& mesh)
{
    std::uint32_t nOpen = 0;
    for (unsigned e : mesh.Edges())
        if (mesh.IsBoundaryEdge(e))
            ++nOpen;
    return nOpen + std::uint32_t(mesh.GetNonManifoldEdges().size());
}

} // namespace gsk
