// Bands from a set of boundary edges out to paired target vertices, ring by
// ring, with optional UV bands per source loop.
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshEdits.h"

#include <cmath>
#include <map>

using namespace gsk;

namespace MeshEdits {

namespace {

float Distance(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = b - a;
    return float(std::sqrt(double(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])));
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

// Part of the way from a to b by the ring parameter; a coincident pair
// takes the fraction from the parameter itself.
float Fraction(const Vector3f& a, const Vector3f& b, const Vector3f& p, float t)
{
    const float span = Distance(a, b);
    return span > 0 ? Distance(a, p) / span : std::max(t, 0.0f);
}

struct UVLoopRows
{
    std::vector<Vector3f> rowA, rowB;
    std::vector<unsigned> idsA, idsB, previous, next;
};

} // namespace

bool ConnectRings(VFTriangleMesh& mesh, const std::vector<unsigned>& S, const std::vector<unsigned>& G,
                  const std::vector<unsigned>& vEdges, const std::vector<std::vector<unsigned>>& vSourceLoops,
                  const std::vector<std::vector<unsigned>>& vTargetLoops, std::int32_t nSegments, float fOffset,
                  std::vector<unsigned>* pNewTriangles, const std::vector<std::vector<unsigned>*>& vLoopTriangles,
                  VFTriangleMesh* pUVMesh, const std::vector<float>& vUVScales,
                  const std::vector<std::pair<std::int32_t, std::int32_t>>& vEdgeGroups)
{
    if (pNewTriangles)
        pNewTriangles->reserve(pNewTriangles->size() + 2 * std::size_t(std::max(nSegments, 1)) * vEdges.size());
    const std::vector<float> T = RingParameters(nSegments, fOffset > 0);
    const auto P = [&](unsigned v) { return mesh.GetVertexRecord(v).vPosition; };
    const std::size_t nLoops = vSourceLoops.size();

    std::vector<UVLoopRows> uv(pUVMesh ? nLoops : 0);
    for (std::size_t l = 0; l < uv.size(); ++l) {
        const std::vector<unsigned>& p = vSourceLoops[l];
        const std::vector<unsigned>& q = vTargetLoops[l];
        const std::size_t m = p.size();
        const float scale = vUVScales[l];
        float h = 0;
        for (std::size_t k = 0; k < m; ++k)
            h += Distance(P(p[k]), P(q[k]));
        h = h / float(m + 1) * scale;
        float u = 0;
        for (std::size_t k = 0; k <= m; ++k) {
            if (k > 0)
                u += Distance(P(p[(k - 1) % m]), P(p[k % m]));
            uv[l].rowA.emplace_back(u * scale, 0.0f, 0.0f);
            uv[l].rowB.emplace_back(u * scale, h, 0.0f);
            uv[l].idsA.push_back(pUVMesh->AppendVertex(uv[l].rowA.back()));
            uv[l].idsB.push_back(pUVMesh->AppendVertex(uv[l].rowB.back()));
        }
        uv[l].previous = uv[l].idsA;
    }

    std::vector<unsigned> edges = vEdges, R = S;
    for (std::size_t j = 1; j < T.size(); ++j) {
        const float t = T[j];
        std::map<unsigned, unsigned> M;
        std::vector<unsigned> N;
        for (UVLoopRows& rows : uv)
            rows.next.assign(rows.rowA.size(), IMesh::InvalidID);
        if (j < T.size() - 1) {
            std::size_t l = 0, k = 0;
            for (std::size_t x = 0; x < S.size(); ++x) {
                const Vector3f PA = P(S[x]), PB = P(G[x]);
                Vector3f D = PB - PA;
                const Color4f CA = mesh.GetVertexColor(S[x]), CB = mesh.GetVertexColor(G[x]);
                Vector3f position;
                Color4f color;
                if (t > 0) {
                    position = PA + D * t;
                    color = Color4f((1 - t) * CA.r + t * CB.r, (1 - t) * CA.g + t * CB.g, (1 - t) * CA.b + t * CB.b,
                                    (1 - t) * CA.a + t * CB.a);
                } else {
                    const float L = D.Normalize();
                    position = t == -1 ? PA + D * fOffset : PA + D * (L - fOffset);
                    color = t == -1 ? CA : CB;
                }
                const unsigned vNew = mesh.AppendVertex(position);
                mesh.SetVertexColor(vNew, color);
                N.push_back(vNew);
                M[R[x]] = vNew;
                if (l < uv.size()) {
                    UVLoopRows& rows = uv[l];
                    const float f = Fraction(PA, PB, position, t);
                    rows.next[k] = pUVMesh->AppendVertex(rows.rowA[k] + (rows.rowB[k] - rows.rowA[k]) * f);
                    if (++k == vSourceLoops[l].size()) {
                        const std::size_t x0 = x + 1 - k;
                        const float f0 = Fraction(P(S[x0]), P(G[x0]), P(N[x0]), t);
                        rows.next[k] = pUVMesh->AppendVertex(rows.rowA[k] + (rows.rowB[k] - rows.rowA[k]) * f0);
                        ++l;
                        k = 0;
                    }
                }
            }
        } else {
            for (std::size_t x = 0; x < S.size(); ++x)
                M[R[x]] = G[x];
            N = G;
            for (UVLoopRows& rows : uv)
                rows.next = rows.idsB;
        }

        std::vector<unsigned> nextEdges(edges.size(), IMesh::InvalidID);
        std::size_t l = 0, k = 0;
        for (std::size_t y = 0; y < edges.size(); ++y) {
            if (edges[y] == IMesh::InvalidID)
                continue; // no edge was made here in the step before
            unsigned ends[2], tris[2];
            mesh.GetEdge(edges[y], ends, tris);
            const unsigned a = ends[0], b = ends[1];
            const unsigned tOn = tris[0] != IMesh::InvalidID ? tris[0] : tris[1];
            const auto ma = M.find(a), mb = M.find(b);
            if (tOn == IMesh::InvalidID || ma == M.end() || mb == M.end())
                continue; // an edge off the ring or without a triangle has no band
            unsigned tri[3];
            mesh.GetTriangle(tOn, tri);
            const bool o = HasOrientedEdge(tri, a, b);
            const unsigned a1 = ma->second, b1 = mb->second;
            const unsigned first = o ? mesh.AppendTriangle(a, b1, b) : mesh.AppendTriangle(a, b, b1);
            const unsigned second = o ? mesh.AppendTriangle(a, a1, b1) : mesh.AppendTriangle(a, b1, a1);
            if (pNewTriangles) {
                pNewTriangles->push_back(first);
                pNewTriangles->push_back(second);
            }
            const std::size_t nList = uv.empty() ? 0 : l;
            if (nList < vLoopTriangles.size() && vLoopTriangles[nList]) {
                vLoopTriangles[nList]->push_back(first);
                vLoopTriangles[nList]->push_back(second);
            }
            nextEdges[y] = mesh.FindEdge(a1, b1);
            for (unsigned tID : {first, second}) {
                mesh.SetTriangleGroup(tID, std::uint32_t(vEdgeGroups[y].first));
                mesh.SetTriangleExtraID(tID, unsigned(vEdgeGroups[y].second));
            }
            if (l < uv.size()) {
                const std::vector<unsigned>& Pp = uv[l].previous;
                const std::vector<unsigned>& W = uv[l].next;
                if (o) {
                    pUVMesh->InsertTriangleAtID(first, Pp[k], W[k + 1], Pp[k + 1]);
                    pUVMesh->InsertTriangleAtID(second, Pp[k], W[k], W[k + 1]);
                } else {
                    pUVMesh->InsertTriangleAtID(first, Pp[k], Pp[k + 1], W[k + 1]);
                    pUVMesh->InsertTriangleAtID(second, Pp[k], W[k + 1], W[k]);
                }
                if (++k == vSourceLoops[l].size()) {
                    ++l;
                    k = 0;
                }
            }
        }
        edges.swap(nextEdges);
        R.swap(N);
        for (UVLoopRows& rows : uv)
            rows.previous = rows.next;
    }
    return true;
}

} // namespace MeshEdits
