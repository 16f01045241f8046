// Filling a planar complex of closed polygons: each nesting region is
// triangulated with its polygon edges as constraints, the triangles are
// labelled with their nesting count by seeding both sides of every polygon
// edge and flooding, and those of odd count (the filled area) are appended.

#include "sculpt/libgeometry/mesh_processing/PlaneComplexTriangulation.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/Polygon2.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/Delaunay2.h"

#include <algorithm>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/TriangulatePlaneComplex";
constexpr std::uint32_t kUnlabelled = IMesh::InvalidID;

struct ComplexInput {
    const std::vector<Polygon2d>& polygons;
    const std::vector<std::vector<unsigned>>& mapping;
    bool newMesh;
    unsigned maxVertexCount;
};

// Adds the region's points and closing constraint edges; fills the
// triangulator-index -> target-vertex map and each polygon's index list.
void AddRegionPolygons(const ComplexInput& in, const PlaneComplexRegion& region, Delaunay2<double>& delaunay,
                       VFTriangleMesh& mesh, std::vector<unsigned>& indexMap,
                       std::vector<std::vector<int>>& polygonIndex)
{
    for (unsigned p : region.vPolygons) {
        const Polygon2d& polygon = in.polygons[p];
        polygonIndex[p].clear();
        for (unsigned j = 0; j < polygon.VertexCount(); ++j) {
            const Wm4::Vector2<double>& point = polygon.Vertex(j);
            const int i = delaunay.AddVertex(point, int((p + 1) * in.maxVertexCount + j));
            polygonIndex[p].push_back(i);
            if (std::size_t(i) >= indexMap.size())
                indexMap.resize(i + 1, 0);
            indexMap[i] = in.newMesh ? mesh.AppendVertex(Vector3f(float(point.X()), float(point.Y()), 0))
                                     : in.mapping[p][j];
        }
    }
    for (unsigned p : region.vPolygons) {
        const std::vector<int>& idx = polygonIndex[p];
        for (std::size_t j = 0; j < idx.size(); ++j)
            delaunay.AddConstraintEdge(idx[j], idx[(j + 1) % idx.size()]);
    }
}

void OrientPolygonsCounterclockwise(const PlaneComplexRegion& region, const VFTriangleMesh& temp,
                                    std::vector<std::vector<int>>& polygonIndex)
{
    for (const std::vector<unsigned>& level : region.vLevels) {
        for (unsigned p : level) {
            Polygon2f polygon;
            for (int i : polygonIndex[p]) {
                Vector3f v;
                temp.GetVertex(unsigned(i), v);
                polygon.AppendVertex(Wm4::Vector2f(v.X(), v.Y()));
            }
            if (polygon.VertexCount() > 2 && polygon.IsClockwise())
                std::reverse(polygonIndex[p].begin(), polygonIndex[p].end());
        }
    }
}

// Both triangles along every polygon edge get the nesting count of their
// side; the flood then carries the labels across unconstrained edges.
void LabelByNesting(const PlaneComplexRegion& region, VFTriangleMesh& temp,
                    const std::vector<std::vector<int>>& polygonIndex)
{
    std::vector<unsigned> stack;
    for (std::size_t L = 0; L < region.vLevels.size(); ++L) {
        for (unsigned p : region.vLevels[L]) {
            const std::vector<int>& idx = polygonIndex[p];
            for (std::size_t k = 0; k < idx.size(); ++k) {
                const unsigned a = unsigned(idx[k]), b = unsigned(idx[(k + 1) % idx.size()]);
                if (a == b)
                    continue;
                const unsigned e = temp.FindEdge(a, b);
                if (e == IMesh::InvalidID)
                    continue;
                unsigned vEdge[2], vTris[2];
                temp.GetEdge(e, vEdge, vTris);
                for (unsigned t : vTris) {
                    if (!temp.IsTriangle(t))
                        continue;
                    const unsigned* v = temp.GetTriangle(t);
                    for (int c = 0; c < 3; ++c) {
                        if (v[c] == a && v[(c + 1) % 3] == b) {
                            temp.SetTriangleGroup(t, std::uint32_t(L + 1));
                            stack.push_back(t);
                        } else if (v[c] == b && v[(c + 1) % 3] == a) {
                            temp.SetTriangleGroup(t, std::uint32_t(L));
                            stack.push_back(t);
                        }
                    }
                }
            }
        }
    }
    std::vector<unsigned> neighbours;
    while (!stack.empty()) {
        const unsigned t = stack.back();
        stack.pop_back();
        const std::uint32_t g = temp.GetTriangleGroup(t);
        temp.GetTriNeighbourTris(t, neighbours);
        for (unsigned n : neighbours) {
            if (temp.IsTriangle(n) && temp.GetTriangleGroup(n) == kUnlabelled) {
                temp.SetTriangleGroup(n, g);
                stack.push_back(n);
            }
        }
    }
}

void EmitFilledTriangles(const VFTriangleMesh& temp, const std::vector<unsigned>& indexMap, VFTriangleMesh& mesh,
                         std::vector<unsigned>* pNewTriangles)
{
    for (unsigned t = 0; t < temp.GetMaxTriangleID(); ++t) {
        if (!temp.IsTriangle(t))
            continue;
        const std::uint32_t g = temp.GetTriangleGroup(t);
        if (g == kUnlabelled || g % 2 == 0)
            continue;
        const unsigned* v = temp.GetTriangle(t);
        unsigned mapped[3];
        bool valid = true;
        for (int c = 0; c < 3; ++c) {
            mapped[c] = v[c] < indexMap.size() ? indexMap[v[c]] : IMesh::InvalidID;
            valid = valid && mesh.IsVertex(mapped[c]);
        }
        if (!valid) {
            lgASSERT(false);
            continue;
        }
        if (mapped[0] == mapped[1] || mapped[1] == mapped[2] || mapped[0] == mapped[2]) {
            lgASSERT(false);
            continue;
        }
        const unsigned tNew = mesh.AppendTriangle(mapped[0], mapped[1], mapped[2]);
        if (pNewTriangles)
            pNewTriangles->push_back(tNew);
    }
}

// A mapping must name one vertex for every polygon point; a shorter list
// would be read past its end.
bool MappingCoversPolygons(const std::vector<Polygon2d>& polygons, const std::vector<std::vector<unsigned>>& mapping)
{
    if (mapping.size() < polygons.size())
        return false;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        if (mapping[i].size() < polygons[i].VertexCount())
            return false;
    }
    return true;
}

} // namespace

bool TriangulatePlaneComplex(const std::vector<Polygon2d>& vPlanePolygons,
                             const std::vector<std::vector<unsigned>>& vVertexMapping, VFTriangleMesh& mesh,
                             std::vector<unsigned>* pNewTriangles)
{
    const bool new_mesh = vVertexMapping.empty();
    if (!new_mesh)
        lgASSERT(new_mesh || vPlanePolygons.size() == vVertexMapping.size());
    unsigned nMaxVertexCount = 0;
    for (std::size_t idx = 0; idx < vPlanePolygons.size(); ++idx) {
        nMaxVertexCount = std::max(nMaxVertexCount, vPlanePolygons[idx].VertexCount());
        if (!new_mesh && idx < vVertexMapping.size())
            lgASSERT(new_mesh || vPlanePolygons[idx].VertexCount() == vVertexMapping[idx].size());
    }
    if (!new_mesh && !MappingCoversPolygons(vPlanePolygons, vVertexMapping)) {
        lgDebugPrint("[TriangulatePlaneComplex] the vertex mapping does not cover every polygon point\n");
        return false;
    }

    std::vector<PlaneComplexRegion> regions;
    ComputePlaneComplexRegions(vPlanePolygons, regions);
    std::vector<std::vector<int>> vPolygonDelaunayIndex(vPlanePolygons.size());
    const ComplexInput input{vPlanePolygons, vVertexMapping, new_mesh, nMaxVertexCount};
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const PlaneComplexRegion& region = regions[r];
        Delaunay2<double> delaunay;
        std::vector<unsigned> indexMap(std::size_t(nMaxVertexCount) * region.vPolygons.size(), 0);
        AddRegionPolygons(input, region, delaunay, mesh, indexMap, vPolygonDelaunayIndex);
        Delaunay2<double>::Options options;
        options.RemoveOutside = true;
        options.Epsilon = 2.220446049250313e-16;
        options.QueryType = 3;
        delaunay.SetOptions(options);
        if (!delaunay.Compute()) {
            lgDebugPrint("[TriangulatePlaneComplex] triangulation of region %d failed\n", int(r));
            return false;
        }
        VFTriangleMesh temp;
        const Vector3f normal(0, 1, 0);
        delaunay.ExtractMesh(temp, &normal, 0, 1);
        for (unsigned t = 0; t < temp.GetMaxTriangleID(); ++t) {
            if (temp.IsTriangle(t))
                temp.SetTriangleGroup(t, kUnlabelled);
        }
        OrientPolygonsCounterclockwise(region, temp, vPolygonDelaunayIndex);
        LabelByNesting(region, temp, vPolygonDelaunayIndex);
        EmitFilledTriangles(temp, indexMap, mesh, pNewTriangles);
    }
    return true;
}

} // namespace gsk
