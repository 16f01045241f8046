#include "sculpt/libgeometry/mesh_processing/MeshMeasurements.h"

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/geometry/VertexTransform.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSelection.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <cfloat>
#include <cmath>

using namespace gsk;

namespace MeshUtils {

namespace {

float Distance(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = a - b;
    return float(std::sqrt(double(d.SquaredLength())));
}

float Distance(const Vector2f& a, const Vector2f& b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1];
    return float(std::sqrt(double(dx * dx + dy * dy)));
}

// Running minimum, maximum and double sum of a family of lengths.
struct LengthStats
{
    float fMin = FLT_MAX;
    float fMax = 0;
    double dSum = 0;
    double dCount = 0;

    void Add(float fLength)
    {
        fMin = std::min(fMin, fLength);
        fMax = std::max(fMax, fLength);
        dSum += fLength;
        dCount += 1;
    }
    void Write(float& fMinOut, float& fMaxOut, float& fMeanOut) const
    {
        fMinOut = fMin;
        fMaxOut = fMax;
        fMeanOut = float(dSum / dCount); // 0/0: nothing measured is NaN
    }
};

float EdgeLength(const VFTriangleMesh& mesh, unsigned a, unsigned b)
{
    return Distance(mesh.GetVertexRecord(a).vPosition, mesh.GetVertexRecord(b).vPosition);
}

template <typename Container>
Box3f TriangleBounds(const VFTriangleMesh& mesh, const Container& triangles)
{
    Box3f box;
    EmptyBox3(box);
    for (unsigned tID : triangles) {
        const unsigned* tri = mesh.GetTriangle(tID);
        for (int j = 0; j < 3; ++j)
            BoxContain(box, mesh.GetVertexRecord(tri[j]).vPosition);
    }
    return box;
}

template <typename Container>
Box3f VertexBounds(const VFTriangleMesh& mesh, const Container& vertices)
{
    Box3f box;
    EmptyBox3(box);
    for (unsigned vID : vertices)
        BoxContain(box, mesh.GetVertexRecord(vID).vPosition);
    return box;
}

// Per-triangle thirds of the three edge lengths, summed in double and
// divided by the triangle count.
template <typename Container>
void TriangleEdgeStats(const VFTriangleMesh& mesh, const Container& triangles, float& fMin, float& fMax,
                       float& fMean)
{
    LengthStats stats;
    double dSum = 0;
    double dCount = 0;
    for (unsigned tID : triangles) {
        const unsigned* tri = mesh.GetTriangle(tID);
        for (int j = 0; j < 3; ++j) {
            const float fLength = EdgeLength(mesh, tri[j], tri[(j + 1) % 3]);
            stats.Add(fLength);
            dSum += fLength / 3.0;
        }
        dCount += 1;
    }
    fMin = stats.fMin;
    fMax = stats.fMax;
    fMean = float(dSum / dCount);
}

void ChainEdgeStats(const VFTriangleMesh& mesh, const std::vector<unsigned>& vChain, bool bClosed, float& fMin,
                    float& fMax, float& fMean)
{
    LengthStats stats;
    const std::size_t n = vChain.size();
    const std::size_t nPairs = bClosed ? n : (n < 2 ? 0 : n - 1);
    for (std::size_t i = 0; i < nPairs; ++i) {
        const unsigned a = vChain[i], b = vChain[(i + 1) % n];
        const unsigned eID = mesh.FindEdge(a, b);
        if (eID == IMesh::InvalidID)
            continue;
        stats.Add(EdgeLength(mesh, a, b));
    }
    stats.Write(fMin, fMax, fMean);
}

} // namespace

Box3f GetBounds(const VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet)
{
    return TriangleBounds(mesh, triangleSet);
}

Box3f GetBounds(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles)
{
    return TriangleBounds(mesh, vTriangles);
}

Box3f GetVertexBounds(const VFTriangleMesh& mesh, const std::set<unsigned>& vertexSet)
{
    return VertexBounds(mesh, vertexSet);
}

Box3f GetVertexBounds(const VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices)
{
    return VertexBounds(mesh, vVertices);
}

Box3f GetTransformedBounds(const VFTriangleMesh& mesh, const VertexTransform& transform)
{
    Box3f box;
    EmptyBox3(box);
    for (unsigned vID : mesh.Vertices())
        BoxContain(box, transform.TransformPoint(mesh.GetVertexRecord(vID).vPosition));
    return box;
}

void GetBoundaryUVBounds(const VFTriangleMesh& mesh, Box2f& box, unsigned nUVSet)
{
    if (!mesh.HasUVSet(nUVSet))
        return;
    bool bFirst = true;
    for (unsigned vID : mesh.Vertices()) {
        Vector2f uv;
        if (!mesh.IsBoundaryVertex(vID) || !mesh.GetUV(vID, nUVSet, uv))
            continue;
        if (bFirst) {
            box.Min[0] = box.Max[0] = uv[0];
            box.Min[1] = box.Max[1] = uv[1];
            bFirst = false;
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            box.Min[i] = std::min(box.Min[i], uv[i]);
            box.Max[i] = std::max(box.Max[i], uv[i]);
        }
    }
}

void GetEdgeLengthStats(const VFTriangleMesh& mesh, const MeshSelection& selection, float& fMin, float& fMax,
                        float& fMean)
{
    LengthStats stats;
    for (unsigned eID : mesh.Edges()) {
        unsigned ends[2];
        mesh.GetEdge(eID, ends);
        if (selection.IsVertexSelected(ends[0]) && selection.IsVertexSelected(ends[1]))
            stats.Add(EdgeLength(mesh, ends[0], ends[1]));
    }
    stats.Write(fMin, fMax, fMean);
}

void GetEdgeLengthStats(const VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet, float& fMin, float& fMax,
                        float& fMean)
{
    TriangleEdgeStats(mesh, triangleSet, fMin, fMax, fMean);
}

void GetEdgeLengthStats(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, float& fMin,
                        float& fMax, float& fMean)
{
    TriangleEdgeStats(mesh, vTriangles, fMin, fMax, fMean);
}

void GetEdgeLengthStats(const IMesh& mesh, float& fMin, float& fMax, float& fMean)
{
    fMin = FLT_MAX;
    fMax = FLT_MIN;
    float fSum = 0;
    float fCount = 0;
    for (auto it = mesh.BeginTriangles(), end = mesh.EndTriangles(); it != end; ++it) {
        Vector3f corners[3];
        mesh.GetTriVertices(*it, corners);
        for (int j = 0; j < 3; ++j) {
            const float fLength = Distance(corners[j], corners[(j + 1) % 3]);
            fMin = std::min(fMin, fLength);
            fMax = std::max(fMax, fLength);
            fSum += fLength / 3.0f;
        }
        fCount += 1;
    }
    fMean = fSum / fCount;
}

void GetLoopEdgeLengthStats(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, float& fMin, float& fMax,
                            float& fMean)
{
    ChainEdgeStats(mesh, vLoop, true, fMin, fMax, fMean);
}

void GetPathEdgeLengthStats(const VFTriangleMesh& mesh, const std::vector<unsigned>& vPath, float& fMin, float& fMax,
                            float& fMean)
{
    ChainEdgeStats(mesh, vPath, false, fMin, fMax, fMean);
}

float GetLoopLength(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop)
{
    const std::size_t n = vLoop.size();
    if (n < 2)
        return 0;
    float fLength = 0;
    for (std::size_t i = 0; i < n; ++i)
        fLength += EdgeLength(mesh, vLoop[i], vLoop[(i + 1) % n]);
    return fLength;
}

float GetUVLoopLength(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, unsigned nUVSet)
{
    const std::size_t n = vLoop.size();
    if (n != 0 && !mesh.HasUVSet(nUVSet))
        return -1;
    std::vector<Vector2f> uvs(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!mesh.GetUV(vLoop[i], nUVSet, uvs[i]))
            return -1;
    if (n < 2)
        return 0;
    float fLength = 0;
    for (std::size_t i = 0; i < n; ++i)
        fLength += Distance(uvs[i], uvs[(i + 1) % n]);
    return fLength;
}

bool IsClosed(const VFTriangleMesh& mesh)
{
    for (unsigned eID : mesh.Edges())
        if (mesh.IsBoundaryEdge(eID))
            return false;
    return true;
}

void GetTriangleIDs(const VFTriangleMesh& mesh, std::vector<unsigned>& vTriangles)
{
    for (unsigned tID : mesh.Triangles())
        vTriangles.push_back(tID);
}

void GetEdgeOneRing(unsigned eID, std::set<unsigned>& edges, const VFTriangleMesh& mesh)
{
    unsigned ends[2];
    mesh.GetEdge(eID, ends);
    std::vector<unsigned> vEdges;
    for (unsigned vID : ends) {
        vEdges.clear();
        mesh.GetVtxEdges(vID, vEdges);
        edges.insert(vEdges.begin(), vEdges.end());
    }
    edges.erase(eID);
}

int CountEdgeOneRingInSet(unsigned eID, const std::set<unsigned>& edgeSet, const VFTriangleMesh& mesh)
{
    std::set<unsigned> ring;
    GetEdgeOneRing(eID, ring, mesh);
    int nCount = 0;
    for (unsigned e : ring)
        nCount += int(edgeSet.count(e));
    return nCount;
}

} // namespace MeshUtils
