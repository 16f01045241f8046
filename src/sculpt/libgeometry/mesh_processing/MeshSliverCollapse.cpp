// Sliver collapse, low-valence clean-up and mesh validation.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>
#include <vector>

namespace {

using gsk::IMesh;
using gsk::Vector3f;
using gsk::VFTriangleMesh;

const float kDegToRad = float(4.0 * std::atan(1.0)) / 180.0f;

Vector3f unitOrZero(const Vector3f& v)
{
    const float length = float(std::sqrt(double(v.X() * v.X() + v.Y() * v.Y() + v.Z() * v.Z())));
    if (length > 1e-6f)
        return v / length;
    return Vector3f(0, 0, 0);
}

float smallestAngle(const Vector3f p[3])
{
    float smallest = FLT_MAX;
    for (int k = 0; k < 3; ++k) {
        const Vector3f u = unitOrZero(p[(k + 1) % 3] - p[k]);
        const Vector3f w = unitOrZero(p[(k + 2) % 3] - p[k]);
        const float d = std::clamp(u.Dot(w), -1.0f, 1.0f);
        smallest = std::min(smallest, std::acos(d));
    }
    return smallest;
}

std::set<unsigned> boundaryEdges(const VFTriangleMesh& mesh)
{
    std::set<unsigned> B;
    for (unsigned e : mesh.Edges())
        if (mesh.IsBoundaryEdge(e))
            B.insert(e);
    return B;
}

std::vector<unsigned> vertexEdges(const VFTriangleMesh& mesh, unsigned v)
{
    std::vector<unsigned> edges;
    IMesh::VertexIteration it;
    it.vID = v;
    mesh.BeginVertexEdges(it);
    for (unsigned e = mesh.NextVertexEdge(it); e != IMesh::InvalidID; e = mesh.NextVertexEdge(it))
        edges.push_back(e);
    return edges;
}

// Vertices with exactly nEdges edges, none of them in B.
std::vector<unsigned> interiorVerticesWithEdges(const VFTriangleMesh& mesh, const std::set<unsigned>& B,
                                                std::size_t nEdges)
{
    std::vector<unsigned> found;
    for (unsigned v : mesh.Vertices()) {
        const std::vector<unsigned> edges = vertexEdges(mesh, v);
        if (edges.size() != nEdges)
            continue;
        if (std::none_of(edges.begin(), edges.end(), [&](unsigned e) { return B.count(e) != 0; }))
            found.push_back(v);
    }
    return found;
}

} // namespace

namespace MeshUtils {

bool CollapseSlivers(VFTriangleMesh& mesh, float fMinAngleDeg)
{
    const float threshold = fMinAngleDeg * kDegToRad;
    std::vector<unsigned> slivers;
    for (unsigned t : mesh.Triangles()) {
        Vector3f p[3];
        mesh.GetTriVertices(t, p);
        if (smallestAngle(p) < threshold)
            slivers.push_back(t);
    }
    std::set<unsigned> edges;
    for (unsigned t : slivers) {
        unsigned c[3];
        mesh.GetTriangle(t, c);
        Vector3f p[3];
        mesh.GetTriVertices(t, p);
        const unsigned e[3] = {mesh.FindEdge(c[0], c[1]), mesh.FindEdge(c[1], c[2]), mesh.FindEdge(c[2], c[0])};
        float L[3];
        for (int k = 0; k < 3; ++k)
            L[k] = (e[k] == IMesh::InvalidID || mesh.IsBoundaryEdge(e[k])) ? FLT_MAX
                                                                           : (p[(k + 1) % 3] - p[k]).SquaredLength();
        int i = L[0] > L[1] ? 1 : 0;
        if (L[i] > L[2])
            i = 2;
        if (e[i] == IMesh::InvalidID || mesh.IsBoundaryEdge(e[i])) {
            gsk::lgRaiseDevelError();
            continue;
        }
        edges.insert(e[i]);
    }
    int collapsed = 0;
    for (unsigned e : edges)
        if (mesh.CanCollapseEdge(e, nullptr, false)) {
            mesh.CollapseEdge(e, nullptr, nullptr, 0, nullptr);
            ++collapsed;
        }
    gsk::lgDebugPrint("[MeshUtils::CollapseSlivers]  collapsed %d of %d\n", collapsed, int(edges.size()));
    return collapsed > 0;
}

bool RemoveValence2Vertices(VFTriangleMesh& mesh, bool bRepeat)
{
    const std::set<unsigned> B = boundaryEdges(mesh);
    bool removed = false;
    while (true) {
        const std::vector<unsigned> candidates = interiorVerticesWithEdges(mesh, B, 2);
        if (candidates.empty())
            break;
        removed = true;
        for (unsigned v : candidates)
            mesh.RemoveVertex(v);
        if (!bRepeat)
            break;
    }
    return removed;
}

bool RemoveValence3Vertices(VFTriangleMesh& mesh, bool bRepeat)
{
    const std::set<unsigned> B = boundaryEdges(mesh);
    bool replaced = false;
    while (true) {
        const std::vector<unsigned> candidates = interiorVerticesWithEdges(mesh, B, 3);
        int passCount = 0;
        for (unsigned c : candidates) {
            if (!mesh.IsVertex(c))
                continue;
            std::vector<unsigned> tris;
            std::vector<unsigned> nbrs;
            IMesh::VertexIteration it;
            it.vID = c;
            mesh.BeginVertexTriangles(it);
            for (unsigned t = mesh.NextVertexTriangle(it); t != IMesh::InvalidID; t = mesh.NextVertexTriangle(it)) {
                tris.push_back(t);
                for (unsigned v : {mesh.GetTriVertexID(t, 0), mesh.GetTriVertexID(t, 1), mesh.GetTriVertexID(t, 2)})
                    if (v != c && std::find(nbrs.begin(), nbrs.end(), v) == nbrs.end())
                        nbrs.push_back(v);
            }
            if (nbrs.size() != 3 || tris.size() != 3)
                continue;
            unsigned last[3];
            mesh.GetTriangle(tris.back(), last);
            for (unsigned n : nbrs)
                mesh.IncrementVertexRef(n);
            mesh.RemoveVertex(c);
            std::vector<unsigned> sorted = nbrs;
            std::sort(sorted.begin(), sorted.end());

            bool spanned = false;
            std::vector<unsigned> pTris;
            mesh.GetVtxTriangles(sorted[0], pTris);
            for (unsigned t : pTris) {
                unsigned v[3];
                mesh.GetTriangle(t, v);
                std::sort(v, v + 3);
                if (v[0] == sorted[0] && v[1] == sorted[1] && v[2] == sorted[2])
                    spanned = true;
            }
            if (spanned) {
                for (unsigned n : sorted)
                    if (mesh.GetVertexEdgeCount(n) == 2)
                        mesh.RemoveVertex(n);
            } else {
                unsigned M, N;
                if (last[0] == c) {
                    M = last[1];
                    N = last[2];
                } else if (last[1] == c) {
                    M = last[2];
                    N = last[0];
                } else {
                    M = last[0];
                    N = last[1];
                }
                unsigned J = IMesh::InvalidID;
                for (unsigned n : nbrs)
                    if (n != M && n != N)
                        J = n;
                mesh.AppendTriangle(M, N, J);
            }
            for (unsigned n : sorted)
                if (mesh.IsVertex(n))
                    mesh.DecrementVertexRef(n);
            ++passCount;
            replaced = true;
        }
        if (passCount < 1 || !bRepeat)
            break;
    }
    return replaced;
}

bool HasFins(const VFTriangleMesh& mesh)
{
    int count = 0;
    for (unsigned v : mesh.Vertices())
        if (!mesh.IsBoundaryVertex(v) && mesh.GetVertexEdgeCount(v) == 2)
            ++count;
    if (count > 0)
        gsk::lgDebugPrint("Found %d fins!\n", count);
    return count > 0;
}

bool ValidateMesh(const VFTriangleMesh& mesh, bool bCheckValence)
{
    bool ok = true;
    auto fail = [&ok]() {
        ok = false;
        gsk::lgRaiseDevelError();
    };
    for (unsigned v : mesh.Vertices()) {
        if (!mesh.IsVertex(v))
            fail();
        const auto* data = mesh.GetVertexRecord(v).pData;
        if (!data)
            continue;
        for (unsigned t : data->vTriangles)
            if (!mesh.IsTriangle(t))
                fail();
        for (unsigned e : data->vEdges)
            if (!mesh.IsEdge(e))
                fail();
        if (bCheckValence && !mesh.IsBoundaryVertex(v) && (data->vTriangles.size() < 3 || data->vEdges.size() < 3))
            fail();
    }
    for (unsigned t : mesh.Triangles()) {
        if (!mesh.IsTriangle(t))
            fail();
        const unsigned* c = mesh.GetTriangle(t);
        if (!mesh.IsVertex(c[0]) || !mesh.IsVertex(c[1]) || !mesh.IsVertex(c[2])) {
            fail();
            continue;
        }
        gsk::Vector3d p[3];
        mesh.GetTriVertices(t, p);
        const double area = 0.5 * (p[1] - p[0]).Cross(p[2] - p[0]).Length();
        if (area < 1e-5)
            fail();
    }
    for (unsigned e : mesh.Edges()) {
        if (!mesh.IsEdge(e))
            fail();
        const auto& er = mesh.GetEdgeRecord(e);
        if (!mesh.IsVertex(er.nVertices[0]) || !mesh.IsVertex(er.nVertices[1]))
            fail();
        for (unsigned t : er.nTriangles)
            if (!mesh.IsTriangle(t))
                fail();
    }
    return ok;
}

float GetEdgeLengthStats(const VFTriangleMesh& mesh, float& fMin, float& fMax, float& fMean)
{
    fMin = 3.4028235e38f;
    fMax = 0;
    double sum = 0;
    std::size_t count = 0;
    for (unsigned t : mesh.Triangles()) {
        Vector3f p[3];
        mesh.GetTriVertices(t, p);
        for (int k = 0; k < 3; ++k) {
            const float length = (p[k] - p[(k + 1) % 3]).Length();
            fMin = std::min(fMin, length);
            fMax = std::max(fMax, length);
            sum += length;
        }
        count += 3;
    }
    fMean = float(sum / double(count));
    return fMean;
}

} // namespace MeshUtils
