#include "sculpt/libmeshtools/Stamps/PatchRetiling.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/Delaunay2.h"

#include <algorithm>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Stamps/SimpleLocalMeshEdits";
constexpr unsigned kInvalidID = 0xFFFFFFFFu;

// The patch vertices' 3D data by patch ID, and where each went in the
// triangulator.
struct PatchVertices {
    IDMap map;
    std::vector<Vector3f> vPositions;
    std::vector<Vector3f> vNormals;
};

void AddPatchVertices(const VFTriangleMesh& mesh, Delaunay2<double>& triangulator, PatchVertices& vertices)
{
    const unsigned n = mesh.GetMaxVertexID();
    vertices.map.Initialize(n, n);
    vertices.vPositions.assign(n, Vector3f(0, 0, 0));
    vertices.vNormals.assign(n, Vector3f(0, 0, 0));
    for (unsigned v = 0; v < n; ++v) {
        if (!mesh.IsVertex(v))
            continue;
        const Vector2f& uv = mesh.GetVertexUV(v);
        const int i = triangulator.AddVertex(Delaunay2<double>::Point(uv.X(), uv.Y()), int(v + 1));
        vertices.map.SetMapping(v, unsigned(i));
        mesh.GetVertex(v, vertices.vPositions[v], &vertices.vNormals[v]);
    }
}

int MappedIndex(const IDMap& map, unsigned vPatch)
{
    const unsigned i = map.GetMapping(vPatch);
    return i == kInvalidID ? -1 : int(i);
}

void AddBoundaryConstraints(const std::vector<unsigned>& vLoop, const IDMap& map,
                            Delaunay2<double>& triangulator)
{
    const std::size_t k = vLoop.size();
    for (std::size_t i = 0; i < k; ++i)
        triangulator.AddConstraintEdge(MappedIndex(map, vLoop[i]), MappedIndex(map, vLoop[(i + 1) % k]));
}

// The outline's points get indices from nFirst on.
void AddOutline(const PolygonOutline& outline, unsigned nMaxVertexID, Delaunay2<double>& triangulator)
{
    const std::size_t m = outline.vPoints.size();
    std::vector<int> vIndices(m);
    for (std::size_t i = 0; i < m; ++i) {
        const Vector2f& p = outline.vPoints[i];
        vIndices[i] = triangulator.AddVertex(Delaunay2<double>::Point(p.X(), p.Y()), int(nMaxVertexID + i + 100));
    }
    for (std::size_t i = 0; i + 1 < m; ++i)
        triangulator.AddConstraintEdge(vIndices[i], vIndices[i + 1]);
    if (outline.bClosed && m > 2)
        triangulator.AddConstraintEdge(vIndices[m - 1], vIndices[0]);
    if (outline.bHole)
        triangulator.AddHoleSeed(Delaunay2<double>::Point(outline.vHoleSeed.X(), outline.vHoleSeed.Y()));
}

// Patch vertices take back their 3D data; the others are projected from
// their UV point, outline vertices lifted by the outline height.
void PlaceVertices(VFTriangleMesh& result, const PatchVertices& vertices, const UVSurfaceProjector& projector,
                   int nFirstOutlineIndex, float fHeight)
{
    for (unsigned e = 0; e < result.GetMaxVertexID(); ++e) {
        if (!result.IsVertex(e))
            continue;
        const unsigned vPatch = vertices.map.GetInverseMapping(e);
        if (vPatch != kInvalidID) {
            result.SetVertex(e, vertices.vPositions[vPatch], &vertices.vNormals[vPatch]);
            continue;
        }
        Vector3f vPlanar;
        result.GetVertex(e, vPlanar);
        Vector3f vPosition = vPlanar, vNormal(0, 0, 0);
        const bool bOK = projector.Project(Vector2f(vPlanar.X(), vPlanar.Z()), vPosition, vNormal);
        lgASSERT(bOK);
        // A vertex the projector cannot place keeps where it is rather
        // than whatever the failed projection left behind.
        if (!bOK)
            continue;
        if (nFirstOutlineIndex >= 0 && int(e) >= nFirstOutlineIndex)
            vPosition += fHeight * vNormal;
        result.SetVertex(e, vPosition, &vNormal);
    }
}

} // namespace

void PatchUVBounds(const VFTriangleMesh& mesh, float box[4])
{
    std::fill(box, box + 4, 0.0f);
    for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
        if (!mesh.IsVertex(v))
            continue;
        const Vector2f& uv = mesh.GetVertexUV(v);
        box[0] = std::min(box[0], uv.X());
        box[1] = std::min(box[1], uv.Y());
        box[2] = std::max(box[2], uv.X());
        box[3] = std::max(box[3], uv.Y());
    }
}

bool PointsInsideBox(const std::vector<Wm4::Vector2<float>>& vPoints, const float box[4])
{
    return std::all_of(vPoints.begin(), vPoints.end(), [&](const Wm4::Vector2<float>& p) {
        return box[0] <= p.X() && p.X() <= box[2] && box[1] <= p.Y() && p.Y() <= box[3];
    });
}

bool RetilePatch(LocalUVPatch& patch, const UVSurfaceProjector& projector, const PolygonOutline* pOutline)
{
    if (!patch.pMesh)
        return false;
    VFTriangleMesh& mesh = *patch.pMesh;
    if (pOutline) {
        float box[4];
        PatchUVBounds(mesh, box);
        if (!PointsInsideBox(pOutline->vPoints, box))
            return false;
    }
    Delaunay2<double> triangulator;
    PatchVertices vertices;
    AddPatchVertices(mesh, triangulator, vertices);
    AddBoundaryConstraints(patch.vBoundaryLoop, vertices.map, triangulator);
    int nFirstOutlineIndex = -1;
    if (pOutline) {
        nFirstOutlineIndex = int(mesh.GetVertexCount());
        AddOutline(*pOutline, mesh.GetMaxVertexID(), triangulator);
    }
    Delaunay2<double>::Options options;
    options.RemoveOutside = true;
    options.Epsilon = 2.220446049250313e-16;
    options.QueryType = 3;
    triangulator.SetOptions(options);
    if (!triangulator.Compute())
        return false;

    VFTriangleMesh result;
    const Vector3f vNormal(0, -1, 0);
    triangulator.ExtractMesh(result, &vNormal, 0, 2);
    PlaceVertices(result, vertices, projector, nFirstOutlineIndex, pOutline ? pOutline->fHeight : 0.0f);
    mesh = result;
    return true;
}

} // namespace gsk
