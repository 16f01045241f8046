// Vertex normals of a whole mesh, interpolated and averaged normals, one-ring
// cotangent weights and the collapse flip test.

#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubsetUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"

#include <cmath>
#include <vector>

using gsk::Vector3d;
using gsk::Vector3f;
using gsk::Normalized;

namespace MeshUtils {

namespace {

Vector3d ToDouble(const Vector3f& v) { return Vector3d(v[0], v[1], v[2]); }

// cot of the angle between a and b; not finite for parallel vectors.
double Cotangent(const Vector3d& a, const Vector3d& b)
{
    return a.Dot(b) / a.Cross(b).Length();
}

// Unit normal of a triangle, zero when it has no area.
Vector3d UnitNormal(const Vector3d& p0, const Vector3d& p1, const Vector3d& p2)
{
    Vector3d n = (p1 - p0).Cross(p2 - p0);
    const double fLength = n.Length();
    return fLength > 1e-12 ? n / fLength : Vector3d(0, 0, 0);
}


} // namespace

void EstimateNormals(gsk::VFTriangleMesh& mesh, int nMode, bool bSkipBoundary, gsk::Vector3f* pOutNormals)
{
    if (pOutNormals == nullptr && !bSkipBoundary && nMode == 1) {
        ParallelUtils::EstimateNormals(&mesh);
        return;
    }
    for (unsigned v : mesh.Vertices()) {
        if (bSkipBoundary && mesh.IsBoundaryVertex(v))
            continue;
        const Vector3f n = EstimateVertexNormal(mesh, v, nMode);
        if (pOutNormals != nullptr)
            pOutNormals[v] = n;
        else
            mesh.SetVertexNormal(v, n);
    }
}

gsk::Vector3f GetInterpolatedTriangleNormal(const gsk::VFTriangleMesh& mesh, unsigned tID, const gsk::Vector3f& vPoint)
{
    Vector3f p[3], n[3];
    mesh.GetTriVertices(tID, p, n);
    // Barycentric coordinates of the point projected into the triangle's
    // plane.
    const Vector3d a = ToDouble(p[0]), b = ToDouble(p[1]), c = ToDouble(p[2]), q = ToDouble(vPoint);
    const Vector3d v0 = b - a, v1 = c - a, v2 = q - a;
    const double d00 = v0.Dot(v0), d01 = v0.Dot(v1), d11 = v1.Dot(v1), d20 = v2.Dot(v0), d21 = v2.Dot(v1);
    const double denom = d00 * d11 - d01 * d01;
    double w1 = 1.0 / 3, w2 = 1.0 / 3;
    if (std::fabs(denom) > 1e-300) {
        w1 = (d11 * d20 - d01 * d21) / denom;
        w2 = (d00 * d21 - d01 * d20) / denom;
    }
    const double w0 = 1 - w1 - w2;
    return Normalized(n[0] * float(w0) + n[1] * float(w1) + n[2] * float(w2));
}

gsk::Vector3f GetNeighbourNormalAverage(const gsk::VFTriangleMesh& mesh, unsigned vID)
{
    std::vector<unsigned> vRing;
    mesh.GetVtxOneRing(vID, vRing, false);
    if (vRing.empty())
        return Vector3f(0, 0, 0);
    Vector3f sum(0, 0, 0);
    float fCount = 0;
    for (unsigned n : vRing) {
        sum += mesh.GetVertexRecord(n).vNormal;
        fCount += 1;
    }
    return Normalized(sum * (1.0f / fCount));
}

gsk::Vector3f GetBlendedNormal(const gsk::VFTriangleMesh& mesh, unsigned vID, float fAlpha)
{
    std::vector<unsigned> vRing;
    mesh.GetVtxOneRing(vID, vRing, false);
    Vector3f sum(0, 0, 0);
    for (unsigned n : vRing)
        sum += mesh.GetVertexRecord(n).vNormal;
    return mesh.GetVertexRecord(vID).vNormal * fAlpha + Normalized(sum) * (1.0f - fAlpha);
}

void GetCotanWeights(const gsk::VFTriangleMesh& mesh, unsigned vID, const std::vector<unsigned>& vNeighbours,
                     std::vector<float>& vWeights, bool bNormalize)
{
    const Vector3d p = ToDouble(mesh.GetVertexRecord(vID).vPosition);
    vWeights.resize(vNeighbours.size());
    double fTotal = 0;
    for (std::size_t i = 0; i < vNeighbours.size(); ++i) {
        const Vector3d q = ToDouble(mesh.GetVertexRecord(vNeighbours[i]).vPosition);
        double fSum = 0;
        const unsigned e = mesh.FindEdge(vID, vNeighbours[i]);
        if (e != gsk::IMesh::InvalidID) {
            unsigned vOpposite[2];
            mesh.GetEdgeOpposingVertices(e, vOpposite);
            for (unsigned o : vOpposite) {
                if (o == gsk::IMesh::InvalidID)
                    continue;
                const Vector3d r = ToDouble(mesh.GetVertexRecord(o).vPosition);
                const double c = Cotangent(p - r, q - r);
                if (std::isfinite(c))
                    fSum += c;
            }
        }
        vWeights[i] = float(fSum * 0.5);
        fTotal += fSum * 0.5;
    }
    // Weights that cancel out (or a vertex without opposite corners) have no
    // total to divide by: they are left as they are rather than turned into
    // infinities.
    if (bNormalize && fTotal != 0 && std::isfinite(fTotal))
        for (float& w : vWeights)
            w /= float(fTotal);
}

bool CollapseFlipsTriangle(const gsk::VFTriangleMesh& mesh, unsigned vA, unsigned vB, const gsk::Vector3f& vNewPosition)
{
    std::vector<unsigned> vTris;
    mesh.GetVtxTriangles(vA, vTris, false);
    for (unsigned t : vTris) {
        unsigned tri[3];
        mesh.GetTriangle(t, tri);
        int nCount = 0;
        for (unsigned v : tri)
            nCount += (v == vA || v == vB) ? 1 : 0;
        if (nCount != 1)
            continue;
        const Vector3f n = mesh.GetTriNormal(t);
        if (n.SquaredLength() < 0.9f)
            continue;
        Vector3d p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = (tri[k] == vA || tri[k] == vB) ? ToDouble(vNewPosition)
                                                  : ToDouble(mesh.GetVertexRecord(tri[k]).vPosition);
        const Vector3d m = UnitNormal(p[0], p[1], p[2]);
        if (float(m.SquaredLength()) < 0.9f || float(m.Dot(ToDouble(n))) < 0.01f)
            return true;
    }
    return false;
}

} // namespace MeshUtils
