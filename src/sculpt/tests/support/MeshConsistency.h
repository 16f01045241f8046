#pragma once
// Consistency checker for VFTriangleMesh, for tests: element IDs and free
// lists, adjacency in both directions, reference counts and the
// non-manifold edge set. Returns every problem found, so a failing test says
// what is broken and where. Other checks (UV layers in step with a surface's
// triangles) build on it.

#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace meshcheck {

using gsk::VFTriangleMesh;

inline std::vector<std::string> FindMeshProblems(const VFTriangleMesh& mesh)
{
    std::vector<std::string> problems;
    auto report = [&problems](const std::string& what) { problems.push_back(what); };
    auto str = [](auto... parts) {
        std::ostringstream s;
        (s << ... << parts);
        return s.str();
    };
    const unsigned kInvalid = gsk::IMesh::InvalidID;

    // IDs: counts against the used slots, free lists exact.
    auto checkList = [&](const auto& list, const char* name, std::size_t reportedCount) {
        std::size_t used = 0;
        for (unsigned id : list) {
            (void)id;
            ++used;
        }
        if (used != list.count() || used != reportedCount)
            report(str(name, ": ", used, " used slots but count says ", list.count(), " / ", reportedCount));
        std::set<unsigned> seen;
        for (unsigned f = list.freeHead(); f != unsigned(gsk::_RCV_INVALID_REFCOUNT); f = list.nextFree(f)) {
            if (f >= list.size() || list.isValid(f) || !seen.insert(f).second) {
                report(str(name, ": bad free list entry ", f));
                break;
            }
        }
        if (seen.size() + used != list.size())
            report(str(name, ": ", seen.size(), " free + ", used, " used != size ", list.size()));
    };
    checkList(mesh.Vertices(), "vertices", mesh.GetVertexCount());
    checkList(mesh.Triangles(), "triangles", mesh.GetTriangleCount());
    checkList(mesh.Edges(), "edges", mesh.GetEdgeCount());

    // Vertices: reference count and adjacency lists.
    for (unsigned v : mesh.Vertices()) {
        const auto& rec = mesh.GetVertexRecord(v);
        if (!rec.pData) {
            report(str("vertex ", v, ": no adjacency record"));
            continue;
        }
        const int tris = int(rec.pData->vTriangles.size());
        if (mesh.GetVertexRefCount(v) != tris + 1)
            report(str("vertex ", v, ": ref count ", mesh.GetVertexRefCount(v), " but ", tris, " triangles"));
        std::map<unsigned, int> listed;
        for (unsigned t : rec.pData->vTriangles)
            ++listed[t];
        for (const auto& [t, n] : listed) {
            if (!mesh.IsTriangle(t)) {
                report(str("vertex ", v, ": lists unused triangle ", t));
                continue;
            }
            const unsigned* c = mesh.GetTriangle(t);
            const int uses = int(c[0] == v) + int(c[1] == v) + int(c[2] == v);
            if (uses != n)
                report(str("vertex ", v, ": lists triangle ", t, " ", n, " times, used as corner ", uses, " times"));
        }
        std::set<unsigned> edges;
        for (unsigned e : rec.pData->vEdges) {
            if (!edges.insert(e).second)
                report(str("vertex ", v, ": lists edge ", e, " twice"));
            if (!mesh.IsEdge(e)) {
                report(str("vertex ", v, ": lists unused edge ", e));
                continue;
            }
            const auto& er = mesh.GetEdgeRecord(e);
            if (er.nVertices[0] != v && er.nVertices[1] != v)
                report(str("vertex ", v, ": lists edge ", e, " that does not end at it"));
        }

        // The walks agree with the edge records: the one-ring is the other
        // end of each listed edge, in list order; boundary means an edge
        // with one triangle; each neighbour's edge is found from both ends.
        std::vector<unsigned> expectedRing;
        bool expectedBoundary = false;
        for (unsigned e : rec.pData->vEdges) {
            if (!mesh.IsEdge(e))
                continue;
            const auto& er = mesh.GetEdgeRecord(e);
            expectedRing.push_back(er.nVertices[0] == v ? er.nVertices[1] : er.nVertices[0]);
            expectedBoundary = expectedBoundary || er.nTriangles.size() == 1;
        }
        std::vector<unsigned> walkedRing;
        gsk::IMesh::VertexIteration it;
        it.vID = v;
        mesh.BeginVertexEdges(it);
        for (unsigned n = mesh.NextVertexNeighbour(it); n != kInvalid; n = mesh.NextVertexNeighbour(it))
            walkedRing.push_back(n);
        if (walkedRing != expectedRing)
            report(str("vertex ", v, ": one-ring walk disagrees with its edge records"));
        if (mesh.IsBoundaryVertex(v) != expectedBoundary)
            report(str("vertex ", v, ": boundary test says ", mesh.IsBoundaryVertex(v)));
        for (std::size_t i = 0; i < expectedRing.size(); ++i) {
            const unsigned n = expectedRing[i];
            if (n == v || !mesh.IsVertex(n))
                continue;
            const unsigned listed = rec.pData->vEdges.at(std::uint32_t(i));
            if (mesh.FindEdgeFast(v, n) != listed || mesh.FindEdgeFast(n, v) != listed)
                report(str("vertex ", v, ": fast edge search misses the edge to ", n));
        }
    }

    // Triangles: corners used, listed by their vertices and edges.
    for (unsigned t : mesh.Triangles()) {
        if (mesh.GetTriangleRefCount(t) != 1)
            report(str("triangle ", t, ": ref count ", mesh.GetTriangleRefCount(t)));
        const unsigned* c = mesh.GetTriangle(t);
        for (int k = 0; k < 3; ++k) {
            const unsigned a = c[k], b = c[(k + 1) % 3];
            if (!mesh.IsVertex(a)) {
                report(str("triangle ", t, ": corner ", a, " is not a vertex"));
                continue;
            }
            if (!mesh.GetVertexRecord(a).pData->vTriangles.contains(t))
                report(str("triangle ", t, ": not listed by vertex ", a));
            if (a == b || !mesh.IsVertex(b))
                continue;
            const unsigned e = mesh.FindEdge(a, b);
            if (e == kInvalid)
                report(str("triangle ", t, ": edge ", a, "-", b, " missing"));
            else if (!mesh.GetEdgeRecord(e).nTriangles.contains(t))
                report(str("triangle ", t, ": not listed by edge ", e));
        }
    }

    // Edges: ordered ends, listed by both, triangles that hold the edge.
    std::set<std::pair<unsigned, unsigned>> pairs;
    for (unsigned e : mesh.Edges()) {
        const auto& er = mesh.GetEdgeRecord(e);
        const unsigned a = er.nVertices[0], b = er.nVertices[1];
        if (mesh.GetEdgeRefCount(e) != 1)
            report(str("edge ", e, ": ref count ", mesh.GetEdgeRefCount(e)));
        if (!(a < b))
            report(str("edge ", e, ": ends ", a, ", ", b, " not ascending"));
        if (!pairs.insert({a, b}).second)
            report(str("edge ", e, ": second edge for ", a, "-", b));
        if (!mesh.IsVertex(a) || !mesh.IsVertex(b)) {
            report(str("edge ", e, ": end is not a vertex"));
            continue;
        }
        if (!mesh.GetVertexRecord(a).pData->vEdges.contains(e) || !mesh.GetVertexRecord(b).pData->vEdges.contains(e))
            report(str("edge ", e, ": not listed by both ends"));
        if (er.nTriangles.size() == 0)
            report(str("edge ", e, ": has no triangle"));
        std::set<unsigned> tris;
        for (unsigned t : er.nTriangles) {
            if (!tris.insert(t).second)
                report(str("edge ", e, ": lists triangle ", t, " twice"));
            if (!mesh.IsTriangle(t)) {
                report(str("edge ", e, ": lists unused triangle ", t));
                continue;
            }
            const unsigned* c = mesh.GetTriangle(t);
            bool consecutive = false;
            for (int k = 0; k < 3; ++k)
                consecutive = consecutive || (std::min(c[k], c[(k + 1) % 3]) == a && std::max(c[k], c[(k + 1) % 3]) == b);
            if (!consecutive)
                report(str("edge ", e, ": triangle ", t, " does not hold it"));
        }
        const bool nonManifold = mesh.GetNonManifoldEdges().count(e) != 0;
        if (nonManifold != (er.nTriangles.size() > 2))
            report(str("edge ", e, ": non-manifold set says ", nonManifold, " with ", er.nTriangles.size(), " triangles"));
    }
    for (unsigned e : mesh.GetNonManifoldEdges())
        if (!mesh.IsEdge(e))
            report(str("non-manifold set holds unused edge ", e));
    return problems;
}

inline ::testing::AssertionResult MeshIsConsistent(const VFTriangleMesh& mesh)
{
    const std::vector<std::string> problems = FindMeshProblems(mesh);
    if (problems.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (std::size_t i = 0; i < problems.size() && i < 20; ++i)
        failure << problems[i] << "\n";
    return failure;
}

// A UV layer in step with its surface: the layer is itself a consistent
// mesh, each UV triangle stands for the surface triangle with its ID, every UV
// vertex stands for one surface vertex (corner for corner), and the layer's
// own check (shared UV edges agree, seams are UV boundaries) holds.
inline std::vector<std::string> FindUVLayerProblems(const gsk::UVLayerMesh& layer)
{
    std::vector<std::string> problems = FindMeshProblems(layer);
    const VFTriangleMesh* surface = layer.GetSurfaceMesh();
    if (surface == nullptr) {
        problems.push_back("layer has no surface mesh");
        return problems;
    }
    std::map<unsigned, unsigned> surfaceVertexOf;
    for (unsigned t : layer.Triangles()) {
        if (!surface->IsTriangle(t)) {
            problems.push_back("UV triangle " + std::to_string(t) + " has no surface triangle");
            continue;
        }
        const unsigned* uv = layer.GetTriangle(t);
        const unsigned* sv = surface->GetTriangle(t);
        for (int k = 0; k < 3; ++k) {
            auto [it, inserted] = surfaceVertexOf.emplace(uv[k], sv[k]);
            if (!inserted && it->second != sv[k])
                problems.push_back("UV vertex " + std::to_string(uv[k]) + " stands for surface vertices " +
                                   std::to_string(it->second) + " and " + std::to_string(sv[k]));
        }
    }
    if (!layer.IsConsistentWithSurface())
        problems.push_back("IsConsistentWithSurface is false");
    return problems;
}

inline ::testing::AssertionResult UVLayerIsConsistent(const gsk::UVLayerMesh& layer)
{
    const std::vector<std::string> problems = FindUVLayerProblems(layer);
    if (problems.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (std::size_t i = 0; i < problems.size() && i < 20; ++i)
        failure << problems[i] << "\n";
    return failure;
}

} // namespace meshcheck
