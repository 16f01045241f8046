// Whole-mesh repair passes: splitting bow-tie boundary vertices, removing
// duplicate and dangling triangles, excluded-triangle marks, axis swaps.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/VFTriangleMesh";

std::array<unsigned, 3> sortedCorners(const unsigned* c)
{
    std::array<unsigned, 3> s{c[0], c[1], c[2]};
    std::sort(s.begin(), s.end());
    return s;
}
} // namespace

void VFTriangleMesh::DisconnectNonmanifoldBoundaryVertices()
{
    std::vector<unsigned> collected;
    for (unsigned v : m_vVertices) {
        unsigned nBoundary = 0;
        if (m_vVertices[v].pData)
            for (unsigned e : m_vVertices[v].pData->vEdges)
                if (m_vEdges[e].nTriangles.size() == 1)
                    ++nBoundary;
        if (nBoundary > 2)
            collected.push_back(v);
    }
    for (unsigned m : collected) {
        std::vector<unsigned> edges(m_vVertices[m].pData->vEdges.begin(), m_vVertices[m].pData->vEdges.end());
        std::vector<std::deque<unsigned>> vTriSpans;
        for (unsigned e : edges) {
            unsigned tris[2];
            const Edge& edge = m_vEdges[e];
            tris[0] = GetEdgeFirstTriangle(edge);
            tris[1] = GetEdgeSecondTriangle(edge);
            const unsigned t0 = tris[0], t1 = tris[1];
            bool absorbed = false;
            for (auto& span : vTriSpans) {
                if (span.front() == t0) {
                    if (t1 != InvalidID)
                        span.push_front(t1);
                } else if (span.front() == t1) {
                    if (t0 != InvalidID)
                        span.push_front(t0);
                } else if (span.back() == t0) {
                    if (t1 != InvalidID)
                        span.push_back(t1);
                } else if (span.back() == t1) {
                    if (t0 != InvalidID)
                        span.push_back(t0);
                } else {
                    continue;
                }
                absorbed = true;
                break;
            }
            if (!absorbed) {
                std::deque<unsigned> span{t0};
                if (t1 != InvalidID)
                    span.push_back(t1);
                vTriSpans.push_back(span);
            }
        }
        lgASSERT(vTriSpans.size() > 1);
        lgDebugPrint("[DisconnectNonmanifoldBoundaryVertices] vertex %d connected to %d triangles in %d spans\n",
                     int(m), int(GetTriangleCount(m)), int(vTriSpans.size()));
        for (std::size_t s = 1; s < vTriSpans.size(); ++s) {
            const Vertex& src = m_vVertices[m];
            const Vector3f pos = src.vPosition;
            const Vector3f nrm = src.vNormal;
            const std::uint32_t flags = src.nFlags;
            const unsigned vNew = AppendVertex(pos, &nrm);
            m_vVertices[vNew].nFlags = flags;
            for (unsigned t : vTriSpans[s]) {
                if (!IsTriangle(t))
                    continue;
                unsigned c[3];
                GetTriangle(t, c);
                for (unsigned& v : c)
                    if (v == m)
                        v = vNew;
                SetTriangle(t, c[0], c[1], c[2]);
            }
        }
    }
    lgDebugPrint("[DisconnectNonmanifoldBoundaryVertices] repaired %d vertices\n", int(collected.size()));
}

void VFTriangleMesh::RemoveDuplicateTriangles()
{
    int removed = 0;
    bool found = true;
    while (found) {
        found = false;
        std::vector<unsigned> tris(m_vTriangles.begin(), m_vTriangles.end());
        for (std::size_t i = 0; i < tris.size() && !found; ++i) {
            const auto key = sortedCorners(m_vTriangles[tris[i]].nVertices);
            for (std::size_t j = i + 1; j < tris.size(); ++j)
                if (sortedCorners(m_vTriangles[tris[j]].nVertices) == key) {
                    RemoveTriangle(tris[j]);
                    ++removed;
                    found = true;
                    break;
                }
        }
    }
    lgDebugPrint("Removed %d tris\n", removed);
}

void VFTriangleMesh::RemoveAllDuplicatedTriangles()
{
    const std::vector<unsigned> tris(m_vTriangles.begin(), m_vTriangles.end());
    for (unsigned i : tris) {
        if (!IsTriangle(i))
            continue;
        const unsigned* c = m_vTriangles[i].nVertices;
        std::set<unsigned> copies;
        for (unsigned v : {c[0], c[1], c[2]})
            for (unsigned h : m_vVertices[v].pData->vTriangles) {
                if (h == i)
                    continue;
                const unsigned* d = m_vTriangles[h].nVertices;
                bool all = true;
                for (int k = 0; k < 3; ++k)
                    all = all && (d[0] == c[k] || d[1] == c[k] || d[2] == c[k]);
                if (all)
                    copies.insert(h);
            }
        if (copies.empty())
            continue;
        copies.insert(i);
        for (unsigned t : copies)
            RemoveTriangle(t);
    }
}

void VFTriangleMesh::RemoveDanglingTriangles()
{
    bool found = true;
    while (found) {
        found = false;
        for (unsigned v : m_vVertices)
            if (GetTriangleCount(v) == 1) {
                RemoveTriangle(m_vVertices[v].pData->vTriangles.front());
                found = true;
                break;
            }
    }
}

void VFTriangleMesh::SetExcludedTriangles(const std::set<unsigned>* pEditable)
{
    for (unsigned t : m_vTriangles) {
        if (pEditable)
            m_vTriangles[t].nFlags |= kExcludedTriangleFlag;
        else
            m_vTriangles[t].nFlags &= ~kExcludedTriangleFlag;
    }
    if (pEditable)
        for (unsigned t : *pEditable)
            if (IsTriangle(t))
                m_vTriangles[t].nFlags &= ~kExcludedTriangleFlag;
}

void VFTriangleMesh::PermuteAxes(unsigned i, unsigned j, unsigned k)
{
    for (unsigned v : m_vVertices) {
        const Vector3f old = m_vVertices[v].vPosition;
        m_vVertices[v].vPosition = Vector3f(old[int(i)], old[int(j)], old[int(k)]);
    }
}

} // namespace gsk
