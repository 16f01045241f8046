// Flood fills over triangles, vertices and edges, and the complement of a
// triangle list.
//
// Most fills mark what they visited in a flag bit the mesh already holds
// (bit 8 visited, bit 9 region), taken for the call through the mesh's
// reserved-bit masks: reserve, clear, use, release. There is no search for a
// free bit, so two fills must not run nested on one mesh; the inner one
// reports the taken bit, proceeds with it and releases it.

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <deque>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/MeshIndexUtil";
constexpr unsigned kVisitedBit = 8;
constexpr unsigned kRegionBit = 9;
constexpr std::size_t kStackReserve = 4096;
constexpr unsigned InvalidID = IMesh::InvalidID;

bool HasTriangleBit(const VFTriangleMesh& mesh, unsigned tID, unsigned nBit)
{
    return (mesh.GetTriangleFlags(tID) >> nBit) & 1u;
}

void ClearTriangleBit(VFTriangleMesh& mesh, unsigned tID, unsigned nBit)
{
    mesh.SetTriangleFlags(tID, mesh.GetTriangleFlags(tID) & ~(1u << nBit));
}

bool HasVertexBit(const VFTriangleMesh& mesh, unsigned vID, unsigned nBit)
{
    return (mesh.GetVertexFlags(vID) >> nBit) & 1u;
}

void SetVertexBit(VFTriangleMesh& mesh, unsigned vID, unsigned nBit)
{
    mesh.SetVertexFlags(vID, mesh.GetVertexFlags(vID) | (1u << nBit));
}

// The vertices joined to vID by its edges, in edge-list order.
template <typename Visit>
void ForEachNeighbourVertex(const VFTriangleMesh& mesh, unsigned vID, Visit visit)
{
    IMesh::VertexIteration it;
    it.vID = vID;
    mesh.BeginVertexEdges(it);
    for (unsigned w = mesh.NextVertexNeighbour(it); w != InvalidID; w = mesh.NextVertexNeighbour(it))
        visit(w);
}

template <typename Accept>
void FloodFillEdgesImpl(const VFTriangleMesh& mesh, unsigned eSeed, MeshIndexUtil::IDList& vOut, Accept accept)
{
    BitSet marked(mesh.GetMaxEdgeID());
    std::vector<unsigned> stack;
    stack.reserve(kStackReserve);
    vOut.push_back(eSeed);
    if (!mesh.IsEdge(eSeed)) {
        lgASSERT(mesh.IsEdge(eSeed));
        return;
    }
    stack.push_back(eSeed);
    marked.Set(eSeed);
    while (!stack.empty()) {
        const unsigned e = stack.back();
        stack.pop_back();
        unsigned ends[2];
        mesh.GetEdge(e, ends);
        for (unsigned v : ends)
            ForEachNeighbourVertex(mesh, v, [&](unsigned w) {
                const unsigned c = mesh.FindEdge(v, w);
                if (c == InvalidID)
                    return;
                if (!marked.Test(c) && accept(e, c)) {
                    vOut.push_back(c);
                    stack.push_back(c);
                }
                marked.Set(c);
            });
    }
}

} // namespace

void MeshIndexUtil::FloodFillTriangles(VFTriangleMesh& mesh, unsigned tSeed, IDList& vOut, IDPairFilter* pFilter)
{
    std::vector<unsigned> stack;
    stack.reserve(kStackReserve);
    vOut.push_back(tSeed);
    stack.push_back(tSeed);

    const bool bAllocatedBit = mesh.ReserveTriangleFlagBit(kVisitedBit);
    lgASSERT(bAllocatedBit);
    mesh.ClearTriangleFlagBit(kVisitedBit);
    mesh.SetTriangleFlag(tSeed, kVisitedBit);
    if (!mesh.IsTriangle(tSeed))
        stack.clear();

    while (!stack.empty()) {
        unsigned t = stack.back();
        stack.pop_back();
        unsigned nbrs[3];
        mesh.GetTriNbrTris(t, nbrs);
        for (unsigned n : nbrs) {
            if (n == InvalidID)
                continue;
            // The first test of a triangle decides: a rejected one is marked
            // as well and never tried again.
            if (!HasTriangleBit(mesh, n, kVisitedBit) && (!pFilter || pFilter->IsValid(t, n))) {
                vOut.push_back(n);
                stack.push_back(n);
            }
            mesh.SetTriangleFlag(n, kVisitedBit);
        }
    }
    mesh.ReleaseTriangleFlagBit(kVisitedBit);
}

void MeshIndexUtil::FloodFillTriangles(VFTriangleMesh& mesh, unsigned tSeed, std::vector<unsigned>& vOut,
                                       PairValidityFunction<unsigned int>& predicate)
{
    FloodFillTriangles(mesh, tSeed, vOut, &predicate);
}

void MeshIndexUtil::FloodFillInRegion(VFTriangleMesh& mesh, IDList& vRegion, const IDList& vSeeds, IDFilter* pFilter)
{
    if (vSeeds.empty() || vRegion.size() < 2)
        return;
    const bool bAllocatedBit1 = mesh.ReserveTriangleFlagBit(kVisitedBit);
    const bool bAllocatedBit2 = mesh.ReserveTriangleFlagBit(kRegionBit);
    lgASSERT(bAllocatedBit1 && bAllocatedBit2);

    // Only where the fill will look: the region and its edge neighbours.
    for (unsigned t : vRegion) {
        if (!mesh.IsTriangle(t))
            continue; // reported when it is marked below
        ClearTriangleBit(mesh, t, kVisitedBit);
        ClearTriangleBit(mesh, t, kRegionBit);
        unsigned nbrs[3];
        mesh.GetTriNbrTris(t, nbrs);
        for (unsigned n : nbrs)
            if (n != InvalidID) {
                ClearTriangleBit(mesh, n, kVisitedBit);
                ClearTriangleBit(mesh, n, kRegionBit);
            }
    }
    for (unsigned t : vRegion)
        mesh.SetTriangleFlag(t, kRegionBit);

    std::vector<unsigned> stack(vSeeds.begin(), vSeeds.end());
    stack.reserve(vRegion.size());
    IDList vResult;
    vResult.reserve(vRegion.size());
    while (!stack.empty()) {
        unsigned t = stack.back();
        stack.pop_back();
        if (!mesh.IsTriangle(t) || HasTriangleBit(mesh, t, kVisitedBit))
            continue;
        mesh.SetTriangleFlag(t, kVisitedBit);
        // The filter decides membership only; a rejected triangle still
        // passes the fill on.
        if (!pFilter || pFilter->IsValid(t))
            vResult.push_back(t);
        unsigned nbrs[3];
        mesh.GetTriNbrTris(t, nbrs);
        for (unsigned n : nbrs)
            if (n != InvalidID && HasTriangleBit(mesh, n, kRegionBit) && !HasTriangleBit(mesh, n, kVisitedBit))
                stack.push_back(n);
    }
    mesh.ReleaseTriangleFlagBit(kVisitedBit);
    mesh.ReleaseTriangleFlagBit(kRegionBit);
    vRegion = std::move(vResult);
}

void MeshIndexUtil::FloodFillInRegion(VFTriangleMesh& mesh, IDList& vRegion, unsigned tSeed, IDFilter* pFilter)
{
    if (tSeed == InvalidID)
        return;
    FloodFillInRegion(mesh, vRegion, IDList{tSeed}, pFilter);
}

void MeshIndexUtil::FloodFillVertices(VFTriangleMesh& mesh, unsigned vSeed, IDList& vOut, IDPairFilter* pFilter)
{
    std::vector<unsigned> stack;
    stack.reserve(kStackReserve);
    vOut.push_back(vSeed);
    const bool bAllocatedBit1 = mesh.ReserveVertexFlagBit(kVisitedBit);
    lgASSERT(bAllocatedBit1);
    mesh.ClearVertexFlagBit(kVisitedBit);
    // A seed that is no vertex has no flag word to mark and no neighbours.
    if (mesh.IsVertex(vSeed)) {
        SetVertexBit(mesh, vSeed, kVisitedBit);
        stack.push_back(vSeed);
    } else {
        lgASSERT(mesh.IsVertex(vSeed));
    }
    while (!stack.empty()) {
        unsigned u = stack.back();
        stack.pop_back();
        ForEachNeighbourVertex(mesh, u, [&](unsigned w) {
            if (!HasVertexBit(mesh, w, kVisitedBit) && (!pFilter || pFilter->IsValid(u, w))) {
                vOut.push_back(w);
                stack.push_back(w);
            }
            SetVertexBit(mesh, w, kVisitedBit);
        });
    }
    mesh.ReleaseVertexFlagBit(kVisitedBit);
}

void MeshIndexUtil::FloodFillEdges(const VFTriangleMesh& mesh, unsigned eSeed, IDList& vOut, IDFilter* pFilter)
{
    FloodFillEdgesImpl(mesh, eSeed, vOut, [pFilter](unsigned, unsigned c) {
        unsigned id = c;
        return !pFilter || pFilter->IsValid(id);
    });
}

void MeshIndexUtil::FloodFillEdges(const VFTriangleMesh& mesh, unsigned eSeed, IDList& vOut, IDPairFilter* pFilter)
{
    FloodFillEdgesImpl(mesh, eSeed, vOut, [pFilter](unsigned e, unsigned c) {
        unsigned a = e, b = c;
        return !pFilter || pFilter->IsValid(a, b);
    });
}

void MeshIndexUtil::ComplementTriangles(VFTriangleMesh& mesh, const IDList& vTriangles, IDList& vOut)
{
    const bool bAllocatedBit = mesh.ReserveTriangleFlagBit(kVisitedBit);
    lgASSERT(bAllocatedBit);
    mesh.ClearTriangleFlagBit(kVisitedBit);
    for (unsigned t : vTriangles)
        mesh.SetTriangleFlag(t, kVisitedBit);
    for (unsigned t : mesh.Triangles())
        if (!HasTriangleBit(mesh, t, kVisitedBit))
            vOut.push_back(t);
    mesh.ReleaseTriangleFlagBit(kVisitedBit);
}

void MeshIndexUtil::VisitConnectedTriangles(unsigned tSeed, const VFTriangleMesh& mesh, BitSet& visited,
                                            IDPairFilter& filter, std::function<void(unsigned)> visitor)
{
    // The caller sizes the bit set for every triangle ID of the mesh.
    auto fits = [&](unsigned t) {
        const bool bInSet = t < visited.Size();
        lgASSERT(bInSet);
        return bInSet;
    };
    std::deque<unsigned> queue{tSeed};
    if (!mesh.IsTriangle(tSeed))
        queue.clear();
    while (!queue.empty()) {
        unsigned c = queue.front();
        queue.pop_front();
        unsigned nbrs[3];
        mesh.GetTriNbrTris(c, nbrs);
        for (unsigned d : nbrs) {
            if (!mesh.IsTriangle(d) || !filter.IsValid(c, d) || !fits(d) || visited.Test(d))
                continue;
            queue.push_back(d);
            visited.Set(d);
            visitor(d);
        }
    }
    if (tSeed < visited.Size() && !visited.Test(tSeed))
        visited.Set(tSeed);
}

} // namespace gsk
