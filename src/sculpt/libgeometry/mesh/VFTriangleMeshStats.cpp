// Read-only attribute interpolation and whole-mesh figures.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gsk {
namespace {

// Barycentric weights of p in the triangle (a, b, c), computed in double.
void barycentric(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& p, double w[3])
{
    const double v0[3] = {double(b.X()) - a.X(), double(b.Y()) - a.Y(), double(b.Z()) - a.Z()};
    const double v1[3] = {double(c.X()) - a.X(), double(c.Y()) - a.Y(), double(c.Z()) - a.Z()};
    const double v2[3] = {double(p.X()) - a.X(), double(p.Y()) - a.Y(), double(p.Z()) - a.Z()};
    auto dot = [](const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; };
    const double d00 = dot(v0, v0), d01 = dot(v0, v1), d11 = dot(v1, v1);
    const double d20 = dot(v2, v0), d21 = dot(v2, v1);
    const double denom = d00 * d11 - d01 * d01;
    if (std::fabs(denom) < 1e-30) {
        w[0] = 1;
        w[1] = w[2] = 0;
        return;
    }
    w[1] = (d11 * d20 - d01 * d21) / denom;
    w[2] = (d00 * d21 - d01 * d20) / denom;
    w[0] = 1.0 - w[1] - w[2];
}

} // namespace

Vector3f VFTriangleMesh::GetInterpolatedNormal(unsigned tID, const Vector3f& vPoint) const
{
    Vector3f p[3], n[3];
    GetTriVertices(tID, p, n);
    double w[3];
    barycentric(p[0], p[1], p[2], vPoint, w);
    Vector3f r = n[0] * float(w[0]) + n[1] * float(w[1]) + n[2] * float(w[2]);
    r.Normalize();
    return r;
}

void VFTriangleMesh::GetInterpolatedFrame(unsigned tID, const Vector3f& vPoint, Vector3f& u, Vector3f& v,
                                          Vector3f& n) const
{
    n = GetInterpolatedNormal(tID, vPoint);
    ComputePerpFrame(n, u, v, true);
}

Color4f VFTriangleMesh::GetInterpolatedColor(unsigned tID, const Vector3f& vPoint) const
{
    Vector3f p[3];
    GetTriVertices(tID, p);
    double w[3];
    barycentric(p[0], p[1], p[2], vPoint, w);
    const unsigned* c = m_vTriangles[tID].nVertices;
    Color4f r;
    for (int k = 0; k < 4; ++k)
        r[k] = float(w[0]) * m_vVertices[c[0]].vColor[k] + float(w[1]) * m_vVertices[c[1]].vColor[k] +
               float(w[2]) * m_vVertices[c[2]].vColor[k];
    r.a = 1.0f;
    return r;
}

void VFTriangleMesh::GetVertexFrame(unsigned vID, Vector3f& u, Vector3f& v, Vector3f& vNormal, unsigned nbr) const
{
    const Vertex& vert = m_vVertices[vID];
    vNormal = vert.vNormal;
    if (nbr == InvalidID && vert.pData && vert.pData->vEdges.size() > 0) {
        const Edge& e = m_vEdges[vert.pData->vEdges.front()];
        nbr = e.nVertices[0] == vID ? e.nVertices[1] : e.nVertices[0];
    }
    if (nbr == InvalidID) {
        u = v = Vector3f(0, 0, 0);
        return;
    }
    const Vector3f d = m_vVertices[nbr].vPosition - vert.vPosition;
    u = vNormal.Cross(d.Cross(vNormal));
    u.Normalize();
    v = vNormal.Cross(u);
}

Vector3f VFTriangleMesh::GetGroupVertexNormal(unsigned vID, unsigned tID) const
{
    const std::uint32_t g = m_vTriangles[tID].nGroupID;
    const VertexData* data = m_vVertices[vID].pData;
    bool allSame = true;
    if (data)
        for (unsigned t : data->vTriangles)
            allSame = allSame && m_vTriangles[t].nGroupID == g;
    if (allSame)
        return m_vVertices[vID].vNormal;
    Vector3f sum(0, 0, 0);
    for (unsigned t : data->vTriangles)
        if (m_vTriangles[t].nGroupID == g)
            sum += GetTriNormal(t);
    sum.Normalize();
    return sum;
}

Vector3f VFTriangleMesh::GetEdgeNormal(unsigned eID) const
{
    const Edge& e = m_vEdges[eID];
    const unsigned t0 = GetEdgeFirstTriangle(e);
    const unsigned t1 = GetEdgeSecondTriangle(e);
    Vector3f n = GetTriNormal(t0);
    if (IsTriangle(t1)) {
        n += GetTriNormal(t1);
        n.Normalize();
    }
    return n;
}

Vector3f VFTriangleMesh::GetEdgeVertexNormal(unsigned eID) const
{
    const Edge& e = m_vEdges[eID];
    Vector3f n = m_vVertices[e.nVertices[0]].vNormal + m_vVertices[e.nVertices[1]].vNormal;
    n.Normalize();
    return n;
}

void VFTriangleMesh::GetBoundsAndCentroid(Box3f& box, Vector3f& vCentroid) const
{
    EmptyBox3(box);
    double sum[3] = {0, 0, 0};
    unsigned n = 0;
    for (unsigned v : m_vVertices) {
        const Vector3f& p = m_vVertices[v].vPosition;
        BoxContain(box, p);
        for (int k = 0; k < 3; ++k)
            sum[k] += p[k];
        ++n;
    }
    vCentroid = n ? Vector3f(float(sum[0] / n), float(sum[1] / n), float(sum[2] / n)) : Vector3f(0, 0, 0);
}

void VFTriangleMesh::GetTriangleBounds(Box3f& box) const
{
    EmptyBox3(box);
    for (unsigned t : m_vTriangles)
        for (unsigned v : m_vTriangles[t].nVertices)
            BoxContain(box, m_vVertices[v].vPosition);
}

void VFTriangleMesh::GetUVBounds(Box2f& box) const
{
    EmptyBox2(box);
    for (unsigned v : m_vVertices)
        Box2Contain(box, m_vVertices[v].vUV);
}

std::size_t VFTriangleMesh::GetMemoryUsage() const
{
    return 529 + m_vertexDataPool.freeStackBytes() + m_listPool.pool().freeStackBytes() +
           m_vVertices.storage().memoryUsage() + m_vTriangles.storage().memoryUsage() +
           m_vEdges.storage().memoryUsage() + m_vertexDataPool.blockBytes() + m_listPool.pool().blockBytes();
}

} // namespace gsk
