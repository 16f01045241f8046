#include "sculpt/libgeometry/mesh_processing/MeshWholeEdits.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"

#include "sculpt/libgeometry/geometry/VertexTransform.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/HuePalette.h"
#include "sculpt/libgeometry/mesh_processing/MeshMeasurements.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <cmath>

using namespace gsk;

namespace MeshUtils {

namespace {

template <typename Fn>
void MoveVertices(VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices, Fn move)
{
    for (unsigned v : vVertices) {
        Vector3f n = mesh.GetVertexRecord(v).vNormal;
        const Vector3f p = move(mesh.GetVertexRecord(v).vPosition, n);
        mesh.SetVertex(v, p, &n);
    }
}

std::vector<unsigned> UsedVertices(const VFTriangleMesh& mesh)
{
    std::vector<unsigned> v;
    for (unsigned id : mesh.Vertices())
        v.push_back(id);
    return v;
}

Vector3f PerAxis(const Vector3f& a, const Vector3f& b) { return Vector3f(a[0] * b[0], a[1] * b[1], a[2] * b[2]); }

} // namespace

void Translate(VFTriangleMesh& mesh, const Vector3f& vOffset) { Translate(mesh, UsedVertices(mesh), vOffset); }

void Translate(VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices, const Vector3f& vOffset)
{
    MoveVertices(mesh, vVertices, [&](const Vector3f& p, Vector3f&) { return p + vOffset; });
}

void Scale(VFTriangleMesh& mesh, const Vector3f& vScale, const Vector3f& vCenter)
{
    Scale(mesh, UsedVertices(mesh), vScale, vCenter);
}

void Scale(VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices, const Vector3f& vScale,
           const Vector3f& vCenter)
{
    MoveVertices(mesh, vVertices, [&](const Vector3f& p, Vector3f&) { return vCenter + PerAxis(p - vCenter, vScale); });
}

void ScaleToLoopLength(VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, float fLength)
{
    const float s = fLength / GetLoopLength(mesh, vLoop);
    Scale(mesh, Vector3f(s, s, s), Vector3f(0, 0, 0));
}

void ApplyMatrix(VFTriangleMesh& mesh, const float m[9], const Vector3f& vCenter)
{
    const auto times = [m](const Vector3f& v) {
        return Vector3f(m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
                        m[6] * v[0] + m[7] * v[1] + m[8] * v[2]);
    };
    MoveVertices(mesh, UsedVertices(mesh), [&](const Vector3f& p, Vector3f& n) {
        n = times(n);
        return vCenter + times(p - vCenter);
    });
}

void Transform(VFTriangleMesh& mesh, const VertexTransform& transform)
{
    MoveVertices(mesh, UsedVertices(mesh), [&](const Vector3f& p, Vector3f& n) {
        n = transform.TransformNormal(n);
        n.Normalize();
        return transform.TransformPoint(p);
    });
}

void ScaleUVs(VFTriangleMesh& mesh, unsigned nUVSet, const Vector2f& vScale, const Vector2f& vCenter)
{
    if (!mesh.HasUVSet(nUVSet))
        return;
    for (unsigned v : mesh.Vertices()) {
        Vector2f uv;
        if (mesh.GetUV(v, nUVSet, uv))
            mesh.SetUV(v, nUVSet,
                       Vector2f((uv[0] - vCenter[0]) * vScale[0] + vCenter[0],
                                (uv[1] - vCenter[1]) * vScale[1] + vCenter[1]));
    }
}

void FlattenToUV(VFTriangleMesh& mesh, const Vector3f* pNormal, const std::array<int, 2>& axes,
                 std::vector<Vector3f>* pSavedPositions, std::vector<Vector3f>* pSavedNormals, bool bUseVertexUV)
{
    if (pSavedPositions)
        pSavedPositions->resize(mesh.GetMaxVertexID());
    if (pSavedNormals)
        pSavedNormals->resize(mesh.GetMaxVertexID());
    const bool bHasSet0 = mesh.HasUVSet(0);
    for (unsigned v : mesh.Vertices()) {
        const auto& record = mesh.GetVertexRecord(v);
        if (pSavedPositions)
            (*pSavedPositions)[v] = record.vPosition;
        if (pSavedNormals)
            (*pSavedNormals)[v] = record.vNormal;
        Vector2f uv(-1, -1);
        if (bUseVertexUV)
            uv = record.vUV;
        else if (bHasSet0)
            mesh.GetUV(v, 0, uv);
        Vector3f p(0, 0, 0);
        p[axes[0]] = uv[0];
        p[axes[1]] = uv[1];
        Vector3f n = pNormal ? *pNormal : record.vNormal;
        mesh.SetVertex(v, p, &n);
    }
}

void FlipOrientation(VFTriangleMesh& mesh)
{
    std::vector<unsigned> vTriangles;
    for (unsigned t : mesh.Triangles())
        vTriangles.push_back(t);
    for (unsigned t : vTriangles) {
        unsigned tri[3];
        mesh.GetTriangle(t, tri);
        mesh.SetTriangle(t, tri[1], tri[0], tri[2]);
    }
}

void SetAllGroups(VFTriangleMesh& mesh, std::uint32_t nGroup)
{
    for (unsigned t : mesh.Triangles())
        mesh.SetTriangleGroup(t, nGroup);
    if (mesh.GetNextGroupID() < nGroup + 1)
        mesh.SetNextGroupID(nGroup + 1);
}

void OffsetGroups(VFTriangleMesh& mesh, std::uint32_t nDelta)
{
    for (unsigned t : mesh.Triangles())
        mesh.SetTriangleGroup(t, mesh.GetTriangleGroup(t) + nDelta);
}

Color4f GetGroupColor(std::uint32_t nGroup)
{
    if (nGroup == IMesh::InvalidID)
        return Color4f(1, 0.7f, 0.7f, 1);
    if (nGroup == 0)
        return Color4f(1, 1, 1, 1);
    static const std::vector<Color4f> palette = [] {
        std::vector<Color4f> colors;
        GenerateHuePalette(colors, 53);
        return colors;
    }();
    return palette[nGroup % palette.size()];
}

bool GetOtherVertices(const unsigned vTriangle[3], unsigned v, unsigned& a, unsigned& b)
{
    if (v == vTriangle[0]) {
        a = vTriangle[1], b = vTriangle[2];
    } else if (v == vTriangle[1]) {
        a = vTriangle[0], b = vTriangle[2];
    } else if (v == vTriangle[2]) {
        a = vTriangle[0], b = vTriangle[1];
    } else {
        return false;
    }
    return true;
}

bool GetOtherVerticesOriented(const unsigned vTriangle[3], unsigned v, unsigned& a, unsigned& b)
{
    if (v == vTriangle[1]) {
        a = vTriangle[2], b = vTriangle[0];
        return true;
    }
    return GetOtherVertices(vTriangle, v, a, b);
}

} // namespace MeshUtils
