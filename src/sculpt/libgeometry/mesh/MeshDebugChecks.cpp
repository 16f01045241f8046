#include "sculpt/libgeometry/mesh/MeshDebugChecks.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/IndexListPair.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>

namespace gsk {
namespace {

constexpr unsigned kInvalid = IMesh::InvalidID;

// Every failed check goes through here: with bAssert the library's
// escalation runs first.
bool Fail(bool bAssert)
{
    if (bAssert)
        lgRaiseDevelError();
    return false;
}

Vector3f PositionOf(const VFTriangleMesh& mesh, unsigned v)
{
    Vector3f p;
    mesh.GetVertex(v, p);
    return p;
}

} // namespace

namespace MeshDebug {

void PrintOneRing(const VFTriangleMesh& mesh, std::uint32_t vID)
{
    std::vector<unsigned> triangles, ring;
    mesh.GetVtxTriangles(vID, triangles, false);
    // A vertex whose ring cannot be ordered (a non-manifold fan) still shows
    // its neighbours, in edge order.
    if (!mesh.GetVtxOneRingOrdered(vID, ring) || ring.empty()) {
        ring.clear();
        mesh.GetVtxOneRing(vID, ring, false);
    }
    DebugPrintf("[MeshDebug::PrintOneRing] vertex %d  (%d tris, %d verts)\n", int(vID), int(triangles.size()),
                int(ring.size()));
    DebugPrintf("Tris:  ");
    for (unsigned t : triangles)
        DebugPrintf(" %6d ", int(t));
    DebugPrintf("\nVerts: ");
    for (unsigned w : ring)
        DebugPrintf(" %6d ", int(w));
    DebugPrintf("\nEdges: ");
    for (unsigned w : ring) {
        const unsigned e = mesh.FindEdge(vID, w);
        const bool bBoundary = e != kInvalid && mesh.IsBoundaryEdge(e);
        const bool bNonManifold = mesh.IsNonManifold(e);
        if (bBoundary || bNonManifold)
            DebugPrintf(" %6d%s%s ", int(e), bBoundary ? "b" : "", bNonManifold ? "m" : "");
        else
            DebugPrintf(" %6d ", int(e));
    }
    DebugPrintf("\n");
}

} // namespace MeshDebug

bool CheckTopology(const VFTriangleMesh& mesh, bool bAssert)
{
    for (unsigned t = 0; t < mesh.GetMaxTriangleID(); ++t) {
        if (!mesh.IsTriangle(t))
            continue;
        const unsigned* v = mesh.GetTriangle(t);
        for (int k = 0; k < 3; ++k)
            if (!mesh.IsVertex(v[k]))
                return Fail(bAssert);
        for (int k = 0; k < 3; ++k)
            if (mesh.FindEdge(v[k], v[(k + 1) % 3]) == kInvalid)
                return Fail(bAssert);
    }
    for (unsigned e : mesh.Edges()) {
        unsigned ends[2];
        mesh.GetEdge(e, ends);
        if (!mesh.IsVertex(ends[0]) || !mesh.IsVertex(ends[1]))
            return Fail(bAssert);
    }
    return true;
}

bool CheckVertexRefCounts(const VFTriangleMesh& mesh, bool bAssert)
{
    for (unsigned v : mesh.Vertices()) {
        int nRefs = mesh.GetVertexRefCount(v);
        if (nRefs <= 0 || nRefs == 0x7FFFFFFF)
            nRefs = 0;
        if (nRefs != int(mesh.GetTriangleCount(v)) + 1)
            return Fail(bAssert);
    }
    return true;
}

bool CompareVertices(const VFTriangleMesh& meshA, const VFTriangleMesh& meshB, bool bAssert)
{
    if (meshA.GetVertexCount() != meshB.GetVertexCount())
        return Fail(bAssert);
    const unsigned nBound = std::max(meshA.GetMaxVertexID(), meshB.GetMaxVertexID());
    for (unsigned v = 0; v < nBound; ++v) {
        if (!meshA.IsVertex(v))
            continue;
        if (!meshB.IsVertex(v) || (PositionOf(meshA, v) - PositionOf(meshB, v)).SquaredLength() > 1e-8f)
            return Fail(bAssert);
    }
    return true;
}

bool CompareTriangles(const VFTriangleMesh& meshA, const VFTriangleMesh& meshB, bool bAssert)
{
    if (meshA.GetTriangleCount() != meshB.GetTriangleCount())
        return Fail(bAssert);
    const unsigned nBound = std::max(meshA.GetMaxTriangleID(), meshB.GetMaxTriangleID());
    for (unsigned t = 0; t < nBound; ++t) {
        if (!meshA.IsTriangle(t))
            continue;
        if (!meshB.IsTriangle(t))
            return Fail(bAssert);
        const unsigned *a = meshA.GetTriangle(t), *b = meshB.GetTriangle(t);
        if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2])
            return Fail(bAssert);
    }
    return true;
}

bool CompareMeshes(const VFTriangleMesh& meshA, const VFTriangleMesh& meshB, bool bAssert)
{
    return CompareVertices(meshA, meshB, bAssert) && CompareTriangles(meshA, meshB, bAssert);
}

bool ComparePolygons(const MeshPolygons& polygonsA, const MeshPolygons& polygonsB, bool bAssert)
{
    if (polygonsA.GetPolygonCount() != polygonsB.GetPolygonCount())
        return Fail(bAssert);
    for (const auto& entry : polygonsA.Polygons()) {
        const MeshPolygons::Polygon* pB = polygonsB.GetPolygon(entry.first);
        if (!pB)
            return Fail(bAssert);
        const MeshPolygons::Polygon& a = entry.second;
        if (a.vTriangles != pB->vTriangles || a.vVertices != pB->vVertices || a.vVertices2 != pB->vVertices2)
            return Fail(bAssert);
    }
    return true;
}

bool CompareSurfaces(const GSurface& surfaceA, const GSurface& surfaceB, bool bAssert)
{
    if (!CompareVertices(surfaceA.Mesh(), surfaceB.Mesh(), bAssert) ||
        !CompareTriangles(surfaceA.Mesh(), surfaceB.Mesh(), bAssert))
        return false;
    const MeshPolygons empty;
    const MeshPolygons& pa = surfaceA.Polygons() ? *surfaceA.Polygons() : empty;
    const MeshPolygons& pb = surfaceB.Polygons() ? *surfaceB.Polygons() : empty;
    if (!ComparePolygons(pa, pb, bAssert))
        return false;
    const UVList& uvA = surfaceA.GetUVList();
    const UVList& uvB = surfaceB.GetUVList();
    if (uvA.size() != uvB.size())
        return Fail(bAssert);
    for (std::size_t i = 0; i < uvA.size(); ++i)
        if (uvA[i] != uvB[i])
            return Fail(bAssert);
    const NormalList& nA = surfaceA.GetNormalList();
    const NormalList& nB = surfaceB.GetNormalList();
    if (nA.size() != nB.size())
        return Fail(bAssert);
    for (std::size_t i = 0; i < nA.size(); ++i)
        if (nA[i] != nB[i])
            return Fail(bAssert);
    return true;
}

bool CheckTriangleMapping(const VFTriangleMesh& meshA, const VFTriangleMesh& meshB, const IDMap& triangleMap,
                          bool bAssert)
{
    for (unsigned a : meshA.Triangles()) {
        const unsigned d = triangleMap.GetMapping(a);
        if (d == kInvalid || !meshB.IsTriangle(d))
            return Fail(bAssert);
        unsigned nbrA[3], nbrB[3];
        meshA.GetTriNbrTris(a, nbrA);
        meshB.GetTriNbrTris(d, nbrB);
        for (int j = 0; j < 3; ++j) {
            const unsigned mapped = nbrA[j] == kInvalid ? kInvalid : triangleMap.GetMapping(nbrA[j]);
            if (mapped == kInvalid) {
                if (nbrA[j] != kInvalid)
                    return Fail(bAssert);
            } else if (nbrB[j] != kInvalid && nbrB[j] != mapped) {
                return Fail(bAssert);
            }
        }
    }
    return true;
}

bool CheckVertexPairPositions(const VFTriangleMesh& meshA, const VFTriangleMesh& meshB, const IndexListPair& pairs)
{
    for (std::size_t i = 0; i < pairs.vFirst.size(); ++i) {
        if (i >= pairs.vSecond.size())
            return false;
        const unsigned a = pairs.vFirst[i], b = pairs.vSecond[i];
        if (!meshA.IsVertex(a) || !meshB.IsVertex(b))
            return false;
        if ((PositionOf(meshA, a) - PositionOf(meshB, b)).Length() > 1e-4f)
            return false;
    }
    return true;
}

void DebugWritePlanarMesh(const VFTriangleMesh& mesh, const char* pPath)
{
    if (!pPath)
        return;
    // Whatever path the caller names, the file goes below the debug folder.
    const std::wstring path = qvt_debug::get_outputter()->dump_path(pPath);
    GSurface* pSurface = new GSurface();
    VFTriangleMesh& flat = pSurface->Mesh();
    flat = mesh;
    for (unsigned v : mesh.Vertices()) {
        const Vector2f& uv = mesh.GetVertexUV(v);
        Vector3f n;
        mesh.GetNormal(v, n);
        flat.SetVertex(v, Vector3f(uv.X(), uv.Y(), 0.0f), &n);
    }
    MeshFileWriter writer(path);
    writer.AddObject(pSurface);
    writer.m_bKeepVertexIDs = true;
    writer.m_eUVMode = 0;
    writer.Write();
    writer.ClearObjects(true);
}

void DebugCheckMesh(const VFTriangleMesh&) {}
void DebugWriteMesh(const VFTriangleMesh&, const char*) {}
void DebugWriteSurface(const GSurface&, const char*, int) {}

} // namespace gsk
