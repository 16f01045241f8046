// ID conversions, collections and the index sort of the mesh index
// utilities. The list forms gather into one flat working list, sort it and
// compact it once: far cheaper than inserting into an ordered set, and the
// caller's scratch list lets repeated conversions reuse one allocation.

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <oneapi/tbb/parallel_sort.h>

#include <algorithm>
#include <functional>

namespace gsk {
namespace MeshIndexUtil {
namespace {

bool Accepts(IDFilter* pFilter, unsigned id)
{
    return !pFilter || pFilter->IsValid(id);
}

// The working list: the caller's scratch list, or one of our own.
class WorkList {
public:
    WorkList(IDList* pScratch, std::size_t nReserve) : m_list(pScratch ? *pScratch : m_local)
    {
        m_list.clear();
        if (nReserve > 0)
            m_list.reserve(nReserve);
    }
    IDList& get() { return m_list; }

    // Sorts, moves the distinct IDs to the front and returns their count;
    // the list keeps its length.
    std::size_t SortDistinct()
    {
        if (m_list.empty())
            return 0;
        ParallelSort(m_list.data(), m_list.data() + m_list.size());
        return std::size_t(std::unique(m_list.begin(), m_list.end()) - m_list.begin());
    }

    // Appends the distinct sorted IDs to the output, asking the filter once
    // per ID when there is one.
    void AppendDistinct(IDList& vOut, IDFilter* pFilter)
    {
        const std::size_t n = SortDistinct();
        if (!pFilter) {
            vOut.insert(vOut.end(), m_list.begin(), m_list.begin() + std::ptrdiff_t(n));
            return;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (Accepts(pFilter, m_list[i]))
                vOut.push_back(m_list[i]);
    }

private:
    IDList m_local;
    IDList& m_list;
};

template <typename Input>
void GatherTriangleVertices(const VFTriangleMesh& mesh, const Input& triangles, IDList& vWork)
{
    for (unsigned t : triangles) {
        if (!mesh.IsTriangle(t))
            continue;
        const unsigned* p = mesh.GetTriangle(t);
        vWork.insert(vWork.end(), p, p + 3);
    }
}

template <typename Input>
void GatherTriangleEdges(const VFTriangleMesh& mesh, const Input& triangles, IDList& vWork)
{
    for (unsigned t : triangles) {
        if (!mesh.IsTriangle(t))
            continue;
        const unsigned* p = mesh.GetTriangle(t);
        for (int i = 0; i < 3; ++i) {
            const unsigned e = mesh.FindEdge(p[i], p[(i + 1) % 3]);
            if (e != IMesh::InvalidID)
                vWork.push_back(e);
        }
    }
}

template <typename Input>
void GatherEdgeVertices(const VFTriangleMesh& mesh, const Input& edges, IDList& vWork)
{
    for (unsigned e : edges) {
        unsigned v[2];
        mesh.GetEdgeV(e, v);
        vWork.push_back(v[0]);
        vWork.push_back(v[1]);
    }
}

// Calls visit for every triangle of every used input vertex that passes the
// filter; the filter sees each occurrence.
template <typename Input, typename Visit>
void ForVertexTriangles(const VFTriangleMesh& mesh, const Input& vertices, IDFilter* pFilter, Visit&& visit)
{
    for (unsigned v : vertices) {
        if (!mesh.IsVertex(v))
            continue;
        IMesh::VertexIteration it;
        it.vID = v;
        mesh.BeginVertexTriangles(it);
        for (unsigned t = mesh.NextVertexTriangle(it); t != IMesh::InvalidID; t = mesh.NextVertexTriangle(it))
            if (Accepts(pFilter, t))
                visit(t);
    }
}

template <typename Input>
void TrianglesToVerticesImpl(const VFTriangleMesh& mesh, const Input& triangles, IDList& vOut, IDList* pScratch,
                             IDFilter* pFilter)
{
    WorkList work(pScratch, 3 * triangles.size());
    GatherTriangleVertices(mesh, triangles, work.get());
    work.AppendDistinct(vOut, pFilter);
}

template <typename Input>
void TrianglesToEdgesImpl(const VFTriangleMesh& mesh, const Input& triangles, IDList& vOut, IDList* pScratch,
                          IDFilter* pFilter)
{
    WorkList work(pScratch, 3 * triangles.size());
    GatherTriangleEdges(mesh, triangles, work.get());
    work.AppendDistinct(vOut, pFilter);
}

template <typename Input>
void EdgesToVerticesImpl(const VFTriangleMesh& mesh, const Input& edges, IDList& vOut, IDList* pScratch)
{
    WorkList work(pScratch, 2 * edges.size());
    GatherEdgeVertices(mesh, edges, work.get());
    work.AppendDistinct(vOut, nullptr);
}

template <typename Input>
void VerticesToTriangleListImpl(const VFTriangleMesh& mesh, const Input& vertices, IDList& vOut, IDList* pScratch,
                                IDFilter* pFilter)
{
    WorkList work(pScratch, 10 * vertices.size());
    IDList& list = work.get();
    ForVertexTriangles(mesh, vertices, pFilter, [&](unsigned t) { list.push_back(t); });
    work.AppendDistinct(vOut, nullptr);
}

template <typename Input>
void VerticesToTriangleSetImpl(const VFTriangleMesh& mesh, const Input& vertices, IDSet& out,
                               IDFilter* pFilter)
{
    ForVertexTriangles(mesh, vertices, pFilter, [&](unsigned t) { out.insert(t); });
}

} // namespace

void TrianglesToVertices(const VFTriangleMesh& mesh, const IDList& vTriangles, IDList& vVertices, IDList* pScratch,
                         IDFilter* pFilter)
{
    TrianglesToVerticesImpl(mesh, vTriangles, vVertices, pScratch, pFilter);
}

void TrianglesToVertices(const VFTriangleMesh& mesh, const IDSet& triangles, IDList& vVertices, IDList* pScratch,
                         IDFilter* pFilter)
{
    TrianglesToVerticesImpl(mesh, triangles, vVertices, pScratch, pFilter);
}

void TrianglesToEdges(const VFTriangleMesh& mesh, const IDList& vTriangles, IDList& vEdges, IDList* pScratch,
                      IDFilter* pFilter)
{
    TrianglesToEdgesImpl(mesh, vTriangles, vEdges, pScratch, pFilter);
}

void TrianglesToEdges(const VFTriangleMesh& mesh, const IDSet& triangles, IDList& vEdges, IDList* pScratch,
                      IDFilter* pFilter)
{
    TrianglesToEdgesImpl(mesh, triangles, vEdges, pScratch, pFilter);
}

void EdgesToVertices(const VFTriangleMesh& mesh, const IDList& vEdges, IDList& vVertices, IDList* pScratch)
{
    EdgesToVerticesImpl(mesh, vEdges, vVertices, pScratch);
}

void EdgesToVertices(const VFTriangleMesh& mesh, const IDSet& edges, IDList& vVertices, IDList* pScratch)
{
    EdgesToVerticesImpl(mesh, edges, vVertices, pScratch);
}

void VerticesToTriangles(const VFTriangleMesh& mesh, const IDList& vVertices, IDList& vTriangles, IDList* pScratch,
                         IDFilter* pFilter)
{
    VerticesToTriangleListImpl(mesh, vVertices, vTriangles, pScratch, pFilter);
}

void VerticesToTriangles(const VFTriangleMesh& mesh, const IDSet& vertices, IDList& vTriangles, IDList* pScratch,
                         IDFilter* pFilter)
{
    VerticesToTriangleListImpl(mesh, vertices, vTriangles, pScratch, pFilter);
}

void VerticesToTriangles(const VFTriangleMesh& mesh, const IDList& vVertices, IDSet& triangles,
                         IDFilter* pFilter)
{
    VerticesToTriangleSetImpl(mesh, vVertices, triangles, pFilter);
}

void VerticesToTriangles(const VFTriangleMesh& mesh, const IDSet& vertices, IDSet& triangles,
                         IDFilter* pFilter)
{
    VerticesToTriangleSetImpl(mesh, vertices, triangles, pFilter);
}

void VerticesToContainedTriangles(const VFTriangleMesh& mesh, const IDSet& vertices, IDList& vTriangles)
{
    IDList around;
    VerticesToTriangles(mesh, vertices, around);
    for (unsigned t : around) {
        const unsigned* p = mesh.GetTriangle(t);
        if (vertices.count(p[0]) && vertices.count(p[1]) && vertices.count(p[2]))
            vTriangles.push_back(t);
    }
}

void CollectTriangles(const VFTriangleMesh& mesh, IDList& vTriangles, IDFilter* pFilter)
{
    for (unsigned t : mesh.Triangles())
        if (Accepts(pFilter, t))
            vTriangles.push_back(t);
}

void CollectTriangleSet(const VFTriangleMesh& mesh, IDSet& triangles, IDFilter* pFilter)
{
    for (unsigned t : mesh.Triangles())
        if (Accepts(pFilter, t))
            triangles.insert(triangles.end(), t);
}

void CollectVertices(const VFTriangleMesh& mesh, IDList& vVertices, IDFilter* pFilter)
{
    for (unsigned v : mesh.Vertices())
        if (Accepts(pFilter, v))
            vVertices.push_back(v);
}

void CollectVertexSet(const VFTriangleMesh& mesh, IDSet& vertices, IDFilter* pFilter)
{
    for (unsigned v : mesh.Vertices())
        if (Accepts(pFilter, v))
            vertices.insert(vertices.end(), v);
}

void FilterList(IDList& vIDs, IDFilter& filter)
{
    std::size_t nKept = 0;
    for (std::size_t i = 0; i < vIDs.size(); ++i)
        if (Accepts(&filter, vIDs[i]))
            vIDs[nKept++] = vIDs[i];
    vIDs.resize(nKept);
}

void EdgePathToVertexPath(const VFTriangleMesh& mesh, const IDList& vEdges, IDList& vVertices)
{
    vVertices.clear();
    vVertices.reserve(vEdges.size() + 1);
    unsigned v[2] = {IMesh::InvalidID, IMesh::InvalidID};
    for (unsigned e : vEdges) {
        mesh.GetEdgeV(e, v);
        vVertices.push_back(v[0]);
    }
    if (!vVertices.empty() && vVertices.front() != v[1])
        vVertices.push_back(v[1]);
}

void ParallelSort(unsigned* pBegin, unsigned* pEnd)
{
    ParallelSort(pBegin, pEnd, [](unsigned a, unsigned b) { return a < b; });
}

// TBB's parallel sort cuts over to a serial sort below 500 elements too;
// taking that path here spares the guard's scheduler round trip.
void ParallelSort(unsigned* pBegin, unsigned* pEnd, bool (*less)(unsigned, unsigned))
{
    ParallelManager::ScopedManager manager;
    if (manager.Get()->IsSerial() || pEnd - pBegin < 500)
        std::sort(pBegin, pEnd, less);
    else
        tbb::parallel_sort(pBegin, pEnd, less);
}

NoExtraIDFilter::NoExtraIDFilter(const VFTriangleMesh* pMesh) : m_pMesh(pMesh) {}

bool NoExtraIDFilter::IsValid(const unsigned int& tID)
{
    return m_pMesh->GetTriangleExtraID(tID) == IMesh::InvalidID;
}

} // namespace MeshIndexUtil
} // namespace gsk
