#include "sculpt/libgeometry/mesh_processing/MeshEdits.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <cmath>

using namespace gsk;

namespace MeshEdits {

namespace {

constexpr const char* kSourcePath = "libgeometry/mesh_processing/MeshEdits";
constexpr std::uint32_t kNoGroup = 0xFFFFFFFFu;

void Warn(int nLine)
{
    if (lgAssertReport(kSourcePath, nLine, "false"))
        lgRaiseDevelError();
}

float Distance(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = b - a;
    return float(std::sqrt(double(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])));
}

// The triangle on the edge a-b that says how the loop runs; InvalidID when
// the edge has none.
unsigned EdgeTriangle(const VFTriangleMesh& mesh, unsigned a, unsigned b)
{
    const unsigned eID = mesh.FindEdge(a, b);
    if (eID == IMesh::InvalidID)
        return IMesh::InvalidID;
    unsigned tris[2];
    mesh.GetEdgeTriPair(eID, tris);
    return tris[0] != IMesh::InvalidID ? tris[0] : tris[1];
}

std::vector<float> RingParameters(std::int32_t nSegments, bool bEndRings)
{
    std::vector<float> T{0};
    if (bEndRings)
        T.push_back(-1);
    for (std::int32_t k = 1; k < nSegments; ++k)
        T.push_back(float(k) / float(nSegments));
    if (bEndRings)
        T.push_back(-2);
    T.push_back(1);
    return T;
}

Color4f Blend(const Color4f& a, const Color4f& b, float t)
{
    return Color4f((1 - t) * a.r + t * b.r, (1 - t) * a.g + t * b.g, (1 - t) * a.b + t * b.b, (1 - t) * a.a + t * b.a);
}

Vector3f Lerp(const Vector3f& a, const Vector3f& b, float f) { return a + (b - a) * f; }

} // namespace

bool HasOrientedEdge(const unsigned c[3], unsigned a, unsigned b)
{
    return (a == c[0] && b == c[1]) || (a == c[1] && b == c[2]) || (a == c[2] && b == c[0]);
}

unsigned ThirdVertex(const unsigned c[3], unsigned a, unsigned b)
{
    if (a == c[0])
        return b == c[1] ? c[2] : c[1];
    if (a == c[1])
        return b == c[0] ? c[2] : c[0];
    if (a == c[2])
        return b == c[0] ? c[1] : c[0];
    Warn(618);
    return IMesh::InvalidID;
}

bool ConnectLoops(const ConnectLoopsOptions& o)
{
    VFTriangleMesh& mesh = *o.pMesh;
    const std::vector<unsigned>& A = *o.pLoopA;
    const std::vector<unsigned>& B = *o.pLoopB;
    const std::size_t n = A.size();
    if (B.size() != n)
        return false;
    if (o.nSegments < 1) {
        Warn(111);
        return false;
    }
    if (n == 0 || (o.bClosed && n < 3) || (!o.bClosed && n < 2))
        return false; // no edge to build a band on: nothing to do, nothing changed
    const std::size_t e = o.bClosed ? n : n - 1;

    // Each band runs against the existing triangle along the loop edge, read
    // once before the mesh changes.
    std::vector<bool> bits(e, false);
    for (std::size_t i = 0; i < e; ++i) {
        const std::size_t i1 = (i + 1) % n;
        unsigned t = EdgeTriangle(mesh, A[i], A[i1]);
        unsigned a = A[i], b = A[i1];
        if (t == IMesh::InvalidID) {
            t = EdgeTriangle(mesh, B[i], B[i1]);
            a = B[i], b = B[i1];
        }
        if (t != IMesh::InvalidID) {
            unsigned tri[3];
            mesh.GetTriangle(t, tri);
            bits[i] = HasOrientedEdge(tri, a, b);
        }
    }

    const std::size_t s = std::size_t(o.nSegments);
    if (o.pNewVertices)
        o.pNewVertices->reserve(o.pNewVertices->size() + n * (s - 1));
    if (o.pNewTriangles)
        o.pNewTriangles->reserve(o.pNewTriangles->size() + 2 * e * s);
    const std::vector<float> T = RingParameters(o.nSegments, o.fEndRingOffset > 0);
    const auto P = [&](unsigned v) { return mesh.GetVertexRecord(v).vPosition; };

    // The outer UV rows: arc length along loop A against the mean distance
    // between paired vertices.
    std::vector<Vector3f> rowA, rowB;
    std::vector<unsigned> uvRowA, uvRowB, U, Uprev;
    if (o.pUVMesh) {
        float d = 0;
        for (std::size_t i = 0; i < n; ++i)
            d += Distance(P(A[i]), P(B[i]));
        d /= float(n);
        float u = 0;
        for (std::size_t i = 0; i <= e; ++i) {
            if (i > 0)
                u += Distance(P(A[(i - 1) % n]), P(A[i % n]));
            rowA.emplace_back(u * o.fUVScale, 0.0f, 0.0f);
            rowB.emplace_back(u * o.fUVScale, d * o.fUVScale, 0.0f);
        }
        for (std::size_t i = 0; i <= e; ++i) {
            uvRowA.push_back(o.pUVMesh->AppendVertex(rowA[i]));
            uvRowB.push_back(o.pUVMesh->AppendVertex(rowB[i]));
        }
        if (o.pUVRows) {
            o.pUVRows->push_back(uvRowA);
            o.pUVRows->push_back(uvRowB);
        }
        U = uvRowA;
    }

    std::vector<unsigned> R = A, Rprev;
    for (std::size_t j = 1; j < T.size(); ++j) {
        const float t = T[j];
        Rprev = R;
        Uprev = U;
        if (j < T.size() - 1) {
            R.assign(n, IMesh::InvalidID);
            for (std::size_t i = 0; i < n; ++i) {
                const Vector3f PA = P(A[i]), PB = P(B[i]);
                Vector3f D = PB - PA;
                const Color4f CA = mesh.GetVertexColor(A[i]), CB = mesh.GetVertexColor(B[i]);
                Vector3f position;
                Color4f color;
                if (t > 0) {
                    position = PA + D * t;
                    color = Blend(CA, CB, t);
                } else {
                    const float L = D.Normalize();
                    position = t == -1 ? PA + D * o.fEndRingOffset : PA + D * (L - o.fEndRingOffset);
                    color = t == -1 ? CA : CB;
                }
                R[i] = mesh.AppendVertex(position);
                mesh.SetVertexColor(R[i], color);
                if (o.pNewVertices)
                    o.pNewVertices->push_back(R[i]);
                if (o.pUVMesh) {
                    const float span = Distance(PA, PB);
                    // Coinciding pair: the ring parameter stands in for the fraction.
                    const float f = span > 0 ? Distance(PA, position) / span : std::max(t, 0.0f);
                    if (i == 0)
                        U.assign(e + 1, IMesh::InvalidID);
                    U[i] = o.pUVMesh->AppendVertex(Lerp(rowA[i], rowB[i], f));
                }
            }
            if (o.pUVMesh && o.bClosed) {
                const float span = Distance(P(A[0]), P(B[0]));
                const float f0 = span > 0 ? Distance(P(R[0]), P(A[0])) / span : std::max(t, 0.0f);
                U[n] = o.pUVMesh->AppendVertex(Lerp(rowA[n], rowB[n], f0));
            }
        } else {
            R = B;
            if (o.pUVMesh)
                U = uvRowB;
        }

        for (std::size_t i = 0; i < e; ++i) {
            const std::size_t i1 = (i + 1) % n;
            unsigned first[3], second[3];
            if (bits[i]) {
                first[0] = Rprev[i], first[1] = R[i1], first[2] = Rprev[i1];
                second[0] = Rprev[i], second[1] = R[i], second[2] = R[i1];
            } else {
                first[0] = Rprev[i], first[1] = Rprev[i1], first[2] = R[i1];
                second[0] = Rprev[i], second[1] = R[i1], second[2] = R[i];
            }
            unsigned ids[2];
            for (int k = 0; k < 2; ++k) {
                const unsigned* c = k == 0 ? first : second;
                const unsigned tID = mesh.AppendTriangle(c[0], c[1], c[2]);
                ids[k] = tID;
                if (o.pEdgeGroups) {
                    const auto& pair = (*o.pEdgeGroups)[i];
                    mesh.SetTriangleGroup(tID, std::uint32_t(pair.first));
                    mesh.SetTriangleExtraID(tID, unsigned(pair.second));
                } else if (std::uint32_t(o.nGroupID) != kNoGroup) {
                    mesh.SetTriangleGroup(tID, std::uint32_t(o.nGroupID));
                }
                if (o.pNewTriangles)
                    o.pNewTriangles->push_back(tID);
            }
            if (o.pUVMesh) {
                // UV rows are indexed without wrapping: a closed loop's last
                // edge uses the seam entry.
                if (bits[i]) {
                    o.pUVMesh->InsertTriangleAtID(ids[0], Uprev[i], U[i + 1], Uprev[i + 1]);
                    o.pUVMesh->InsertTriangleAtID(ids[1], Uprev[i], U[i], U[i + 1]);
                } else {
                    o.pUVMesh->InsertTriangleAtID(ids[0], Uprev[i], Uprev[i + 1], U[i + 1]);
                    o.pUVMesh->InsertTriangleAtID(ids[1], Uprev[i], U[i + 1], U[i]);
                }
            }
        }
    }
    return true;
}

bool ConnectClosedLoops(VFTriangleMesh* pMesh, const std::vector<unsigned>* pLoopA,
                        const std::vector<unsigned>* pLoopB, std::int32_t nSegments, float fEndRingOffset,
                        std::vector<unsigned>* pNewVertices, std::vector<unsigned>* pNewTriangles,
                        std::int32_t nGroupID, VFTriangleMesh* pUVMesh, float fUVScale,
                        std::vector<std::vector<unsigned>>* pUVRows,
                        const std::vector<std::pair<std::int32_t, std::int32_t>>* pEdgeGroups)
{
    ConnectLoopsOptions options;
    options.pMesh = pMesh;
    options.pLoopA = pLoopA;
    options.pLoopB = pLoopB;
    options.bClosed = true;
    options.nSegments = nSegments;
    options.fEndRingOffset = fEndRingOffset;
    options.pNewVertices = pNewVertices;
    options.pNewTriangles = pNewTriangles;
    options.nGroupID = nGroupID;
    options.pUVMesh = pUVMesh;
    options.fUVScale = fUVScale;
    options.pUVRows = pUVRows;
    options.pEdgeGroups = pEdgeGroups;
    return ConnectLoops(options);
}

} // namespace MeshEdits
