#include "sculpt/libgeometry/mesh_processing/MeshComponents.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <map>

using namespace gsk;

namespace MeshUtils {

namespace {

constexpr const char* kSourcePath = "libgeometry/mesh_processing/MeshUtils";
constexpr unsigned kVisitBit = 8;

// Visit marks of a component search: triangle flag bit 8 while the search
// holds it. When another algorithm already holds the bit, the search says so
// and keeps its marks in a table of its own, so that the other user's marks
// survive.
class VisitMarks
{
public:
    VisitMarks(VFTriangleMesh& mesh, int nLine) : m_mesh(mesh), m_bOwnBit(mesh.ReserveTriangleFlagBit(kVisitBit))
    {
        if (!m_bOwnBit) {
            if (lgAssertReport(kSourcePath, nLine, "bAllocatedBit1"))
                lgRaiseDevelError();
            m_vLocal.assign(mesh.GetMaxTriangleID(), false);
        }
    }
    ~VisitMarks()
    {
        if (m_bOwnBit)
            m_mesh.ReleaseTriangleFlagBit(kVisitBit);
    }
    VisitMarks(const VisitMarks&) = delete;
    VisitMarks& operator=(const VisitMarks&) = delete;

    void Clear(unsigned tID)
    {
        if (m_bOwnBit)
            m_mesh.SetTriangleFlags(tID, m_mesh.GetTriangleFlags(tID) & ~(1u << kVisitBit));
        else
            m_vLocal[tID] = false;
    }
    void Set(unsigned tID)
    {
        if (m_bOwnBit)
            m_mesh.SetTriangleFlags(tID, m_mesh.GetTriangleFlags(tID) | (1u << kVisitBit));
        else
            m_vLocal[tID] = true;
    }
    bool IsSet(unsigned tID) const
    {
        return m_bOwnBit ? (m_mesh.GetTriangleFlags(tID) >> kVisitBit) & 1u : bool(m_vLocal[tID]);
    }

private:
    VFTriangleMesh& m_mesh;
    bool m_bOwnBit;
    std::vector<bool> m_vLocal;
};

void TriangleEdges(const VFTriangleMesh& mesh, unsigned tID, unsigned vEdges[3])
{
    const unsigned* tri = mesh.GetTriangle(tID);
    for (int j = 0; j < 3; ++j)
        vEdges[j] = mesh.FindEdge(tri[j], tri[(j + 1) % 3]);
}

} // namespace

void FindConnectedComponents(VFTriangleMesh& mesh, std::vector<std::vector<unsigned>>& vComponents)
{
    VisitMarks marks(mesh, 3504);
    for (unsigned t : mesh.Triangles())
        marks.Clear(t);
    std::vector<unsigned> stack, neighbours;
    for (unsigned seed : mesh.Triangles()) {
        if (marks.IsSet(seed))
            continue;
        std::vector<unsigned> component;
        stack.assign(1, seed);
        while (!stack.empty()) {
            const unsigned h = stack.back();
            stack.pop_back();
            if (marks.IsSet(h))
                continue;
            component.push_back(h);
            marks.Set(h);
            neighbours.clear();
            mesh.GetTriNeighbourTris(h, neighbours);
            for (unsigned n : neighbours)
                if (!marks.IsSet(n))
                    stack.push_back(n);
        }
        vComponents.push_back(std::move(component));
    }
    // The mesh leaves as it came: the borrowed bit is handed back clear.
    for (unsigned t : mesh.Triangles())
        marks.Clear(t);
}

void FindGroupComponents(VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                         std::vector<std::vector<unsigned>>& vComponents, bool bVertexConnected)
{
    std::set<unsigned> remaining = triangleSet;
    std::vector<unsigned> stack;
    stack.reserve(triangleSet.size());
    VisitMarks marks(mesh, 3559);
    for (unsigned t : triangleSet)
        marks.Clear(t);
    std::vector<unsigned> around;
    while (!remaining.empty()) {
        const unsigned seed = *remaining.begin();
        const std::uint32_t nGroup = mesh.GetTriangleGroup(seed);
        const auto accept = [&](unsigned t) {
            return t != IMesh::InvalidID && triangleSet.count(t) != 0 && !marks.IsSet(t) &&
                   mesh.GetTriangleGroup(t) == nGroup;
        };
        std::vector<unsigned> component;
        stack.assign(1, seed);
        while (!stack.empty()) {
            const unsigned h = stack.back();
            stack.pop_back();
            if (marks.IsSet(h))
                continue;
            remaining.erase(h);
            component.push_back(h);
            marks.Set(h);
            unsigned nbrs[3];
            mesh.GetTriNeighbours(h, nbrs);
            for (unsigned n : nbrs)
                if (accept(n))
                    stack.push_back(n);
            if (!bVertexConnected)
                continue;
            unsigned tri[3];
            mesh.GetTriangle(h, tri);
            for (unsigned v : tri) {
                around.clear();
                mesh.GetVtxTriangles(v, around, false);
                for (unsigned n : around)
                    if (accept(n))
                        stack.push_back(n);
            }
        }
        vComponents.push_back(std::move(component));
    }
    for (unsigned t : triangleSet)
        marks.Clear(t);
}

void LabelTriangleComponents(const VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                             std::vector<std::int32_t>& vLabels, std::int32_t& nComponents, std::int32_t& nLargest)
{
    const unsigned nMax = mesh.GetMaxTriangleID();
    vLabels.assign(nMax, -1);
    std::vector<bool> marked(nMax, false);
    std::size_t nRemaining = 0;
    for (unsigned t : triangleSet)
        if (t < nMax && !marked[t]) {
            marked[t] = true;
            ++nRemaining;
        }
    nLargest = 0;
    std::size_t nLargestSize = 0;
    std::int32_t n = 0;
    unsigned nScan = 0;
    std::vector<unsigned> neighbours;
    while (nRemaining > 0) {
        while (nScan < nMax && !marked[nScan])
            ++nScan;
        if (nScan == nMax) {
            lgRaiseDevelError();
            break;
        }
        std::set<unsigned> work{nScan};
        marked[nScan] = false;
        std::size_t nSize = 0;
        while (!work.empty()) {
            const unsigned u = *work.begin();
            work.erase(work.begin());
            vLabels[u] = n;
            --nRemaining;
            neighbours.clear();
            mesh.GetTriNeighbourTris(u, neighbours);
            for (unsigned w : neighbours)
                if (w != IMesh::InvalidID && w < nMax && marked[w]) {
                    work.insert(w);
                    marked[w] = false;
                }
            ++nSize;
        }
        if (nSize > nLargestSize) {
            nLargestSize = nSize;
            nLargest = n;
        }
        ++n;
    }
    nComponents = n;
}

void FindInteriorEdges(const VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet, std::vector<unsigned>& vEdges)
{
    std::map<unsigned, unsigned> counts;
    for (unsigned t : triangleSet) {
        unsigned edges[3];
        TriangleEdges(mesh, t, edges);
        for (unsigned e : edges)
            if (e != IMesh::InvalidID)
                ++counts[e];
    }
    std::vector<unsigned> around;
    for (const auto& [e, nCount] : counts) {
        around.clear();
        mesh.GetEdgeTriangles(e, around);
        if (around.size() == nCount)
            vEdges.push_back(e);
    }
}

void FindSetBoundaryVertices(const VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                             std::set<unsigned>& vertexSet)
{
    std::set<unsigned> edges;
    for (unsigned t : triangleSet) {
        unsigned e[3];
        TriangleEdges(mesh, t, e);
        for (unsigned id : e)
            if (id != IMesh::InvalidID)
                edges.insert(id);
    }
    std::vector<unsigned> around;
    for (unsigned e : edges) {
        around.clear();
        mesh.GetEdgeTriangles(e, around);
        std::size_t nInSet = 0;
        for (unsigned t : around)
            nInSet += triangleSet.count(t);
        if (nInSet == 1) {
            unsigned ends[2];
            mesh.GetEdge(e, ends);
            vertexSet.insert(ends, ends + 2);
        }
    }
}

void FindSetBoundaryVertices(const VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                             std::vector<unsigned>& vVertices)
{
    std::set<unsigned> found;
    FindSetBoundaryVertices(mesh, triangleSet, found);
    vVertices.insert(vVertices.end(), found.begin(), found.end());
}

void FindSetBoundaryVertices(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                             std::vector<unsigned>& vVertices)
{
    FindSetBoundaryVertices(mesh, std::set<unsigned>(vTriangles.begin(), vTriangles.end()), vVertices);
}

void FindSetBoundaryVertices(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                             std::set<unsigned>& vertexSet)
{
    FindSetBoundaryVertices(mesh, std::set<unsigned>(vTriangles.begin(), vTriangles.end()), vertexSet);
}

void SelectTrianglesBelowPlane(const VFTriangleMesh& mesh, const Vector3f& o, const Vector3f& n,
                               std::vector<unsigned>& vTriangles, bool bFlip)
{
    const float sign = bFlip ? -1.0f : 1.0f;
    std::vector<bool> below(mesh.GetMaxVertexID(), false);
    for (unsigned v : mesh.Vertices()) {
        const Vector3f& p = mesh.GetVertexRecord(v).vPosition;
        below[v] = ((p[0] - o[0]) * n[0] + (p[1] - o[1]) * n[1] + (p[2] - o[2]) * n[2]) * sign < 0;
    }
    for (unsigned t : mesh.Triangles()) {
        const unsigned* tri = mesh.GetTriangle(t);
        if (below[tri[0]] || below[tri[1]] || below[tri[2]])
            vTriangles.push_back(t);
    }
}

} // namespace MeshUtils
