#include "sculpt/libgeometry/mesh_processing/MeshSubsetUtils.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshDisplacement.h"

#include <cfloat>
#include <cmath>
#include <map>

namespace MeshUtils {

using gsk::IMesh;
using gsk::MeshDisplacement;
using gsk::Vector3d;
using gsk::Vector3f;
using gsk::VFTriangleMesh;

namespace {

// Sum over the vertex's triangles of their unit normals, area-weighted in
// mode 1; corner positions from the given reader.
template <typename PositionOf>
Vector3f NormalFromCorners(const VFTriangleMesh& mesh, unsigned vID, int nMode, PositionOf positionOf)
{
    if (!mesh.IsVertex(vID))
        return Vector3f(0, 0, 0);
    Vector3d sum(0, 0, 0);
    IMesh::VertexIteration it;
    it.vID = vID;
    mesh.BeginVertexTriangles(it);
    for (unsigned t = mesh.NextVertexTriangle(it); t != IMesh::InvalidID; t = mesh.NextVertexTriangle(it)) {
        const unsigned* c = mesh.GetTriangle(t);
        Vector3d p[3];
        for (int j = 0; j < 3; ++j) {
            const Vector3f q = positionOf(c[j]);
            p[j] = Vector3d(q[0], q[1], q[2]);
        }
        const Vector3d e1 = p[1] - p[0], e2 = p[2] - p[0];
        const double l1 = e1.Length(), l2 = e2.Length();
        Vector3d n = (e1 * (1.0 / l1)).Cross(e2 * (1.0 / l2));
        const double ln = n.Length();
        n = (!std::isfinite(ln) || ln < 1.1920929e-7) ? Vector3d(0, 0, 0) : n * (1.0 / ln);
        if (nMode == 1) {
            const double d = e1.Dot(e1) * e2.Dot(e2) - e1.Dot(e2) * e1.Dot(e2);
            sum += n * (0.5 * std::sqrt(d > 0 ? d : 0.0));
        } else if (nMode == 0) {
            sum += n;
        }
    }
    const double len = sum.Length();
    if (!(len > 1e-12))
        return Vector3f(0, 0, 0);
    return Vector3f(float(sum[0] / len), float(sum[1] / len), float(sum[2] / len));
}

template <typename Container>
void EstimateOnMesh(VFTriangleMesh& mesh, const Container& vertices, int nMode, bool bSkipBoundary, float* pOut)
{
    for (unsigned v : vertices) {
        if (bSkipBoundary && mesh.IsBoundaryVertex(v))
            continue;
        const Vector3f n = EstimateVertexNormal(mesh, v, nMode);
        if (pOut) {
            *pOut++ = n[0];
            *pOut++ = n[1];
            *pOut++ = n[2];
        } else {
            mesh.SetNormal(v, n);
        }
    }
}

template <typename Container>
void EstimateOnOverlay(MeshDisplacement& overlay, const Container& vertices, int nMode, bool bSkipBoundary,
                       float* pOut)
{
    const VFTriangleMesh& mesh = *overlay.GetMesh();
    for (unsigned v : vertices) {
        if (bSkipBoundary && mesh.IsBoundaryVertex(v))
            continue;
        const Vector3f n = EstimateVertexNormal(overlay, v, nMode);
        if (pOut) {
            *pOut++ = n[0];
            *pOut++ = n[1];
            *pOut++ = n[2];
        } else {
            overlay.SetNormal(v, n);
        }
    }
}

template <typename Container>
void Smooth(VFTriangleMesh& mesh, const Container& vertices, std::vector<Vector3f>* pOut, float fAlpha)
{
    std::vector<Vector3f> local;
    std::vector<Vector3f>& out = pOut ? *pOut : local;
    out.resize(0);
    out.resize(vertices.size());
    std::size_t i = 0;
    for (unsigned v : vertices)
        out[i++] = BlendedNeighbourNormal(mesh, v, fAlpha);
    i = 0;
    for (unsigned v : vertices)
        mesh.SetNormal(v, out[i++]);
}

Vector3f MeanOrMax(const Vector3f& sum, std::size_t nCount)
{
    if (nCount == 0)
        return Vector3f(FLT_MAX, FLT_MAX, FLT_MAX);
    return sum * (1.0f / float(nCount));
}

template <typename Container>
Vector3f TriangleCentroid(const VFTriangleMesh& mesh, const Container& triangles)
{
    Vector3f sum(0, 0, 0);
    std::size_t n = 0;
    for (unsigned t : triangles) {
        Vector3f v[3];
        mesh.GetTriVertices(t, v);
        sum += v[0];
        sum += v[1];
        sum += v[2];
        n += 3;
    }
    return MeanOrMax(sum, n);
}

} // namespace

Vector3f EstimateVertexNormal(const VFTriangleMesh& mesh, unsigned vID, int nMode)
{
    return NormalFromCorners(mesh, vID, nMode, [&](unsigned v) { return mesh.GetVertexRecord(v).vPosition; });
}

Vector3f EstimateVertexNormal(const MeshDisplacement& overlay, unsigned vID, int nMode)
{
    return NormalFromCorners(*overlay.GetMesh(), vID, nMode, [&](unsigned v) { return overlay.GetPosition(v); });
}

Vector3f BlendedNeighbourNormal(const VFTriangleMesh& mesh, unsigned vID, float fAlpha)
{
    Vector3f sum(0, 0, 0);
    std::vector<unsigned> ring;
    mesh.GetVtxOneRing(vID, ring, false);
    for (unsigned n : ring)
        sum += mesh.GetVertexRecord(n).vNormal;
    sum.Normalize();
    return mesh.GetVertexRecord(vID).vNormal * fAlpha + sum * (1.0f - fAlpha);
}

void EstimateNormals(VFTriangleMesh& mesh, const std::set<unsigned>& v, int nMode, bool bSkip, float* pOut)
{
    EstimateOnMesh(mesh, v, nMode, bSkip, pOut);
}
void EstimateNormals(VFTriangleMesh& mesh, const std::vector<unsigned>& v, int nMode, bool bSkip, float* pOut)
{
    EstimateOnMesh(mesh, v, nMode, bSkip, pOut);
}
void EstimateNormals(MeshDisplacement& overlay, const std::set<unsigned>& v, int nMode, bool bSkip, float* pOut)
{
    EstimateOnOverlay(overlay, v, nMode, bSkip, pOut);
}
void EstimateNormals(MeshDisplacement& overlay, const std::vector<unsigned>& v, int nMode, bool bSkip, float* pOut)
{
    EstimateOnOverlay(overlay, v, nMode, bSkip, pOut);
}

void SmoothNormals(VFTriangleMesh& mesh, const std::set<unsigned>& v, std::vector<Vector3f>* pOut, float fAlpha)
{
    Smooth(mesh, v, pOut, fAlpha);
}
void SmoothNormals(VFTriangleMesh& mesh, const std::vector<unsigned>& v, std::vector<Vector3f>* pOut, float fAlpha)
{
    Smooth(mesh, v, pOut, fAlpha);
}

Vector3f GetCentroid(const VFTriangleMesh& mesh)
{
    Vector3f sum(0, 0, 0);
    std::size_t n = 0;
    for (unsigned v : mesh.Vertices()) {
        sum += mesh.GetVertexRecord(v).vPosition;
        ++n;
    }
    return MeanOrMax(sum, n);
}

Vector3f GetTriangleCentroid(const VFTriangleMesh& mesh, const std::set<unsigned>& t) { return TriangleCentroid(mesh, t); }
Vector3f GetTriangleCentroid(const VFTriangleMesh& mesh, const std::vector<unsigned>& t) { return TriangleCentroid(mesh, t); }

Vector3f GetVertexCentroid(const VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices)
{
    Vector3f sum(0, 0, 0);
    for (unsigned v : vVertices)
        sum += mesh.GetVertexRecord(v).vPosition;
    return MeanOrMax(sum, vVertices.size());
}

void AppendTriangles(VFTriangleMesh& target, const std::set<unsigned>& vTriangles, const VFTriangleMesh& source)
{
    for (unsigned t : vTriangles) {
        const unsigned* c = source.GetTriangle(t);
        unsigned n[3];
        for (int j = 0; j < 3; ++j)
            n[j] = target.AppendVertexFrom(c[j], source);
        target.AppendTriangle(n[0], n[1], n[2]);
    }
}

void TraceNonManifoldEdgeLoops(const VFTriangleMesh& mesh, const std::set<unsigned>& vRegion,
                               std::vector<std::vector<unsigned>>& vLoops,
                               std::vector<std::vector<unsigned>>& vLoopVertices, std::vector<unsigned>& vEdges)
{
    std::set<unsigned> edges;
    for (unsigned t : vRegion) {
        if (!mesh.IsTriangle(t))
            continue;
        const unsigned* c = mesh.GetTriangle(t);
        for (int j = 0; j < 3; ++j) {
            const unsigned e = mesh.FindEdge(c[j], c[(j + 1) % 3]);
            if (e != IMesh::InvalidID && mesh.GetNonManifoldEdges().count(e))
                edges.insert(e);
        }
    }
    vEdges.insert(vEdges.end(), edges.begin(), edges.end());
    // Vertex -> its non-manifold region edges, then walk chains.
    std::multimap<unsigned, unsigned> byVertex;
    for (unsigned e : edges) {
        unsigned v[2];
        mesh.GetEdge(e, v);
        byVertex.emplace(v[0], e);
        byVertex.emplace(v[1], e);
    }
    std::set<unsigned> used;
    for (unsigned e0 : edges) {
        if (used.count(e0))
            continue;
        std::vector<unsigned> loop{e0}, verts;
        used.insert(e0);
        unsigned v[2];
        mesh.GetEdge(e0, v);
        verts = {v[0], v[1]};
        unsigned current = v[1];
        for (bool bStepped = true; bStepped;) {
            bStepped = false;
            auto range = byVertex.equal_range(current);
            for (auto it = range.first; it != range.second; ++it) {
                if (used.count(it->second))
                    continue;
                used.insert(it->second);
                loop.push_back(it->second);
                mesh.GetEdge(it->second, v);
                current = v[0] == current ? v[1] : v[0];
                if (current != verts.front())
                    verts.push_back(current);
                bStepped = current != verts.front();
                break;
            }
        }
        vLoops.push_back(loop);
        vLoopVertices.push_back(verts);
    }
}

} // namespace MeshUtils

namespace gsk {

RegionEdgeLoops::RegionEdgeLoops(void* pCaller, const std::set<unsigned>* pRegion, void* pCaller2,
                                 const VFTriangleMesh* pMesh, std::uintptr_t nCallerValue)
    : m_pCaller(pCaller), m_pRegion(pRegion), m_pCaller2(pCaller2), m_pMesh(pMesh), m_nCallerValue(nCallerValue)
{
    if (m_pMesh && m_pRegion)
        MeshUtils::TraceNonManifoldEdgeLoops(*m_pMesh, *m_pRegion, m_vLoops, m_vLoopData, m_vEdges);
}

} // namespace gsk
