// One-ring growth of triangle and vertex sets, erosion of a triangle set at
// its border, and shortest vertex paths. The one-ring of a triangle set is
// vertex-based: every triangle sharing at least one vertex with the set.
//
// The list forms gather into one flat list and sort and compact it once
// instead of inserting into an ordered set.

#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace gsk {

namespace {

constexpr unsigned InvalidID = IMesh::InvalidID;

bool Accepts(MeshIndexUtil::IDFilter* pFilter, unsigned id)
{
    return !pFilter || pFilter->IsValid(id);
}

template <typename Visit>
void ForEachVertexTriangle(const VFTriangleMesh& mesh, unsigned vID, Visit visit)
{
    IMesh::VertexIteration it;
    it.vID = vID;
    mesh.BeginVertexTriangles(it);
    for (unsigned t = mesh.NextVertexTriangle(it); t != InvalidID; t = mesh.NextVertexTriangle(it))
        visit(t);
}

template <typename Visit>
void ForEachNeighbourVertex(const VFTriangleMesh& mesh, unsigned vID, Visit visit)
{
    IMesh::VertexIteration it;
    it.vID = vID;
    mesh.BeginVertexEdges(it);
    for (unsigned w = mesh.NextVertexNeighbour(it); w != InvalidID; w = mesh.NextVertexNeighbour(it))
        visit(w);
}

// Sorts ascending and moves the distinct run to the front; returns its end.
MeshIndexUtil::IDList::iterator SortAndCompact(MeshIndexUtil::IDList& v)
{
    if (!v.empty())
        MeshIndexUtil::ParallelSort(v.data(), v.data() + v.size());
    return std::unique(v.begin(), v.end());
}

void SortDistinct(MeshIndexUtil::IDList& v)
{
    v.erase(SortAndCompact(v), v.end());
}

template <typename Triangles>
void GatherOneRing(const VFTriangleMesh& mesh, const Triangles& triangles, MeshIndexUtil::IDList& vOut,
                   MeshIndexUtil::IDFilter* pFilter)
{
    for (unsigned t : triangles) {
        vOut.push_back(t);
        if (!mesh.IsTriangle(t))
            continue; // no corners to read
        const unsigned* corners = mesh.GetTriangle(t);
        for (int j = 0; j < 3; ++j)
            ForEachVertexTriangle(mesh, corners[j], [&](unsigned u) {
                if (u != t && Accepts(pFilter, u))
                    vOut.push_back(u);
            });
    }
    SortDistinct(vOut);
}

} // namespace

void MeshIndexUtil::GatherOneRingTriangles(const VFTriangleMesh& mesh, const IDList& vTriangles, IDList& vOut,
                                           IDFilter* pFilter)
{
    GatherOneRing(mesh, vTriangles, vOut, pFilter);
}

void MeshIndexUtil::GatherOneRingTriangles(const VFTriangleMesh& mesh, const IDSet& triangles, IDList& vOut,
                                           IDFilter* pFilter)
{
    GatherOneRing(mesh, triangles, vOut, pFilter);
}

void MeshIndexUtil::GrowByOneRing(const VFTriangleMesh& mesh, IDList& vTriangles, IDFilter* pFilter,
                                  IDList* pScratch)
{
    IDList vLocal;
    IDList& vGathered = pScratch ? *pScratch : vLocal;
    vGathered.clear();
    GatherOneRingTriangles(mesh, vTriangles, vGathered, pFilter);
    if (pScratch)
        vTriangles.assign(vGathered.begin(), vGathered.end());
    else
        vTriangles = std::move(vLocal);
}

void MeshIndexUtil::GrowByOneRing(const VFTriangleMesh& mesh, IDList& vTriangles, IDList* pScratch)
{
    GrowByOneRing(mesh, vTriangles, nullptr, pScratch);
}

void MeshIndexUtil::GrowByOneRing(const VFTriangleMesh& mesh, IDSet& triangles, IDFilter* pFilter, IDList* pAdded)
{
    if (!pAdded) {
        IDList vGathered;
        GatherOneRingTriangles(mesh, triangles, vGathered, pFilter);
        triangles.insert(vGathered.begin(), vGathered.end());
        return;
    }
    // Reports each new triangle once, in discovery order.
    const IDList vInput(triangles.begin(), triangles.end());
    for (unsigned t : vInput) {
        if (!mesh.IsTriangle(t))
            continue;
        const unsigned* corners = mesh.GetTriangle(t);
        for (int j = 0; j < 3; ++j) {
            if (!mesh.IsVertex(corners[j]))
                continue;
            ForEachVertexTriangle(mesh, corners[j], [&](unsigned u) {
                if (Accepts(pFilter, u) && triangles.insert(u).second)
                    pAdded->push_back(u);
            });
        }
    }
}

void MeshIndexUtil::GrowByOneRing(const VFTriangleMesh& mesh, IDSet& triangles, IDList* pAdded)
{
    GrowByOneRing(mesh, triangles, nullptr, pAdded);
}

void MeshIndexUtil::GrowVerticesByOneRing(const VFTriangleMesh& mesh, IDList& vVertices, IDFilter* pFilter,
                                          IDList* pScratch)
{
    IDList vLocal;
    IDList& vGathered = pScratch ? *pScratch : vLocal;
    vGathered.assign(vVertices.begin(), vVertices.end());
    for (unsigned v : vVertices)
        ForEachNeighbourVertex(mesh, v, [&](unsigned w) {
            if (Accepts(pFilter, w))
                vGathered.push_back(w);
        });
    const auto distinctEnd = SortAndCompact(vGathered);
    vVertices.assign(vGathered.begin(), distinctEnd);
}

void MeshIndexUtil::ErodeTriangleSet(const VFTriangleMesh& mesh, IDSet& triangles, IDList* pRemoved,
                                     bool bInteriorBorderOnly)
{
    IDSet border;
    std::vector<unsigned> vEdgeTriangles;
    for (unsigned t : triangles) {
        if (!mesh.IsTriangle(t))
            continue;
        const unsigned* corners = mesh.GetTriangle(t);
        for (int i = 0; i < 3; ++i) {
            const unsigned a = corners[i], b = corners[(i + 1) % 3];
            const unsigned e = mesh.FindEdge(a, b);
            if (e == InvalidID)
                continue;
            unsigned ends[2];
            vEdgeTriangles.clear();
            mesh.GetEdgeVerticesAndTriangleList(e, ends, vEdgeTriangles);
            const std::size_t nMembers = std::count_if(vEdgeTriangles.begin(), vEdgeTriangles.end(),
                                                       [&](unsigned u) { return triangles.count(u) != 0; });
            const bool bOnMeshBoundary = vEdgeTriangles.size() == 1;
            if (nMembers == 1 && !(bInteriorBorderOnly && bOnMeshBoundary)) {
                border.insert(a);
                border.insert(b);
            }
        }
    }
    IDList vRemoved;
    vRemoved.reserve(4 * border.size());
    for (unsigned v : border)
        ForEachVertexTriangle(mesh, v, [&](unsigned u) {
            if (triangles.erase(u) != 0)
                vRemoved.push_back(u);
        });
    if (pRemoved)
        *pRemoved = std::move(vRemoved);
}

void MeshIndexUtil::FindVertexPath(const VFTriangleMesh& mesh, unsigned vStart, unsigned vGoal, IDList& vPath)
{
    std::unordered_map<unsigned, unsigned> distance{{vStart, 0}};
    std::unordered_map<unsigned, unsigned> predecessor;
    std::deque<unsigned> queue{vStart};
    std::vector<unsigned> vRing;
    while (!queue.empty()) {
        const unsigned v = queue.front();
        queue.pop_front();
        vRing.clear();
        ForEachNeighbourVertex(mesh, v, [&](unsigned w) { vRing.push_back(w); });
        for (unsigned w : vRing) {
            if (distance.count(w))
                continue;
            distance[w] = distance[v] + 1;
            predecessor[w] = v;
            if (w == vGoal) {
                vPath.push_back(vGoal);
                for (unsigned p = v; p != vStart; p = predecessor[p])
                    vPath.push_back(p);
                vPath.push_back(vStart);
                return;
            }
            queue.push_back(w);
        }
    }
}

} // namespace gsk
