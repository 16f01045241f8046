// Per-triangle flag bits, group listings and the small element questions
// that tools ask of a triangle (its edges, its directed sides).

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <set>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/VFTriangleMesh";
}

void VFTriangleMesh::SetTriangleFlag(unsigned tID, unsigned nBit)
{
    lgASSERT(m_vTriangles.isValid(tID));
    // Only a used triangle is written: a free slot's record belongs to no
    // triangle, and an ID past the list names no record at all.
    if (IsTriangle(tID))
        m_vTriangles[tID].nFlags |= 1u << (nBit % 32);
}

void VFTriangleMesh::ClearTriangleFlag(unsigned tID, unsigned nBit)
{
    lgASSERT(m_vTriangles.isValid(tID));
    if (IsTriangle(tID))
        m_vTriangles[tID].nFlags &= ~(1u << (nBit % 32));
}

void VFTriangleMesh::GetGroupIDs(std::vector<unsigned>& vGroups) const
{
    std::set<unsigned> groups;
    for (unsigned tID : m_vTriangles)
        groups.insert(m_vTriangles[tID].nGroupID);
    vGroups.insert(vGroups.end(), groups.begin(), groups.end());
}

void VFTriangleMesh::GetGroupTriangles(unsigned nGroupID, std::vector<unsigned>& vTris) const
{
    for (unsigned tID : m_vTriangles)
        if (m_vTriangles[tID].nGroupID == nGroupID)
            vTris.push_back(tID);
}

bool VFTriangleMesh::GetTriEdges(unsigned tID, unsigned vEdges[3]) const
{
    const unsigned* c = m_vTriangles[tID].nVertices;
    bool bAll = true;
    for (int k = 0; k < 3; ++k) {
        const unsigned a = c[k], b = c[(k + 1) % 3];
        vEdges[k] = a == b ? InvalidID : FindEdge(a, b);
        bAll = bAll && vEdges[k] != InvalidID;
    }
    return bAll;
}

bool VFTriangleMesh::HasDirectedEdge(unsigned tID, unsigned vA, unsigned vB) const
{
    const unsigned* c = m_vTriangles[tID].nVertices;
    for (int k = 0; k < 3; ++k)
        if (c[k] == vA && c[(k + 1) % 3] == vB)
            return true;
    return false;
}

void VFTriangleMesh::GetEdgeVerticesAndTriangleList(unsigned eID, unsigned vEdge[2],
                                                    std::vector<unsigned>& vTris) const
{
    GetEdge(eID, vEdge);
    vTris.clear();
    for (unsigned t : m_vEdges[eID].nTriangles)
        vTris.push_back(t);
}

void VFTriangleMesh::GetEdgeGroups(unsigned eID, unsigned vGroups[2], unsigned* pExtraIDs) const
{
    unsigned vTris[2];
    GetEdgeTriPair(eID, vTris);
    for (int k = 0; k < 2; ++k) {
        const bool bHas = vTris[k] != InvalidID;
        vGroups[k] = bHas ? m_vTriangles[vTris[k]].nGroupID : InvalidID;
        if (pExtraIDs)
            pExtraIDs[k] = bHas ? m_vTriangles[vTris[k]].nExtraID : InvalidID;
    }
}

void VFTriangleMesh::GetVertexIDs(std::vector<unsigned>& vIDs, ValidityFunction<unsigned>* pFilter) const
{
    for (unsigned vID : m_vVertices)
        if (!pFilter || pFilter->IsValid(vID))
            vIDs.push_back(vID);
}

void VFTriangleMesh::ExpandToOneRing(std::vector<unsigned>& vVertices) const
{
    std::vector<unsigned> vExpanded(vVertices);
    for (unsigned vID : vVertices) {
        VertexIteration it;
        it.vID = vID;
        BeginVertexEdges(it);
        for (unsigned n = NextVertexNeighbour(it); n != InvalidID; n = NextVertexNeighbour(it))
            vExpanded.push_back(n);
    }
    std::sort(vExpanded.begin(), vExpanded.end());
    vExpanded.erase(std::unique(vExpanded.begin(), vExpanded.end()), vExpanded.end());
    vVertices.swap(vExpanded);
}

} // namespace gsk
