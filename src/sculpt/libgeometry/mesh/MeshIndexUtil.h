#pragma once
// Conversions between the element IDs of a mesh (triangles to vertices or
// edges, vertices to triangles), collection of used IDs, flood fills and
// one-ring growth. Outputs that are lists are appended to and never cleared
// unless said; sets are inserted into. The mesh comes first, then the input,
// then the output, then the optional scratch list, then the optional filter
// (null accepts every ID). A scratch list is working storage lent by the
// caller so that repeated calls do not allocate; it is cleared at the start.
//
// The fills mark visited elements with flag bit 8 (region: bit 9) of the
// mesh, reserved for the call: two of them must not run on one mesh at once.

#include "sculpt/libgeometry/mesh/PairValidityFunction.h"
#include "sculpt/libgeometry/mesh/ValidityFunction.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace gsk {

class BitSet;
class VFTriangleMesh;

namespace MeshIndexUtil {

using IDList = std::vector<unsigned>;
using IDSet = std::set<unsigned>;
using IDFilter = ValidityFunction<unsigned int>;
using IDPairFilter = PairValidityFunction<unsigned int>;

// ---- conversions: ascending and distinct within the call ----

// The vertices of the listed triangles that exist, each once, ascending.
// The filter is asked once per distinct vertex.
void TrianglesToVertices(const VFTriangleMesh& mesh, const IDList& vTriangles, IDList& vVertices,
                         IDList* pScratch = nullptr, IDFilter* pFilter = nullptr);
void TrianglesToVertices(const VFTriangleMesh& mesh, const IDSet& triangles, IDList& vVertices,
                         IDList* pScratch = nullptr, IDFilter* pFilter = nullptr);
// The edges of each used triangle's sides; sides without an edge are dropped.
void TrianglesToEdges(const VFTriangleMesh& mesh, const IDList& vTriangles, IDList& vEdges,
                      IDList* pScratch = nullptr, IDFilter* pFilter = nullptr);
void TrianglesToEdges(const VFTriangleMesh& mesh, const IDSet& triangles, IDList& vEdges,
                      IDList* pScratch = nullptr, IDFilter* pFilter = nullptr);
void EdgesToVertices(const VFTriangleMesh& mesh, const IDList& vEdges, IDList& vVertices,
                     IDList* pScratch = nullptr);
void EdgesToVertices(const VFTriangleMesh& mesh, const IDSet& edges, IDList& vVertices, IDList* pScratch = nullptr);
// Every triangle of each used vertex; the filter sees each occurrence.
void VerticesToTriangles(const VFTriangleMesh& mesh, const IDList& vVertices, IDList& vTriangles,
                         IDList* pScratch = nullptr, IDFilter* pFilter = nullptr);
void VerticesToTriangles(const VFTriangleMesh& mesh, const IDSet& vertices, IDList& vTriangles,
                         IDList* pScratch = nullptr, IDFilter* pFilter = nullptr);
void VerticesToTriangles(const VFTriangleMesh& mesh, const IDList& vVertices, IDSet& triangles,
                         IDFilter* pFilter = nullptr);
void VerticesToTriangles(const VFTriangleMesh& mesh, const IDSet& vertices, IDSet& triangles,
                         IDFilter* pFilter = nullptr);
// The triangles around the set's vertices whose three vertices all lie in it.
void VerticesToContainedTriangles(const VFTriangleMesh& mesh, const IDSet& vertices, IDList& vTriangles);

// ---- collection, in ascending ID order ----
void CollectTriangles(const VFTriangleMesh& mesh, IDList& vTriangles, IDFilter* pFilter = nullptr);
void CollectTriangleSet(const VFTriangleMesh& mesh, IDSet& triangles, IDFilter* pFilter = nullptr);
void CollectVertices(const VFTriangleMesh& mesh, IDList& vVertices, IDFilter* pFilter = nullptr);
void CollectVertexSet(const VFTriangleMesh& mesh, IDSet& vertices, IDFilter* pFilter = nullptr);

// Keeps the entries the filter accepts, in their order.
void FilterList(IDList& vIDs, IDFilter& filter);
// Clears the output: the first vertex of each edge, then the last edge's
// second vertex unless it closes the path.
void EdgePathToVertexPath(const VFTriangleMesh& mesh, const IDList& vEdges, IDList& vVertices);

// Sorts IDs ascending, in parallel when the process-wide job manager is free.
void ParallelSort(unsigned* pBegin, unsigned* pEnd);
void ParallelSort(unsigned* pBegin, unsigned* pEnd, bool (*less)(unsigned, unsigned));

// Accepts a triangle whose extra ID (the field after the group ID) is
// InvalidID.
class NoExtraIDFilter : public ValidityFunction<unsigned int>
{
public:
    explicit NoExtraIDFilter(const VFTriangleMesh* pMesh);
    bool IsValid(const unsigned int& tID) override;

private:
    const VFTriangleMesh* m_pMesh;
};

// ---- flood fills ----

// Appends the seed and every triangle reachable from it across edges, one
// step at a time, where the filter accepts (current, neighbour); depth
// first. A neighbour is tested once, when first reached: one the filter
// rejects is not tried again from elsewhere. The output is not emptied
// first. Uses triangle flag bit 8.
void FloodFillTriangles(VFTriangleMesh& mesh, unsigned tSeed, IDList& vOut, IDPairFilter* pFilter = nullptr);
void FloodFillTriangles(VFTriangleMesh& mesh, unsigned tSeed, std::vector<unsigned>& vOut,
                        PairValidityFunction<unsigned int>& predicate);
// Replaces the region list by the region triangles reached from the seeds
// that pass the filter, in visiting order. Uses bits 8 and 9.
void FloodFillInRegion(VFTriangleMesh& mesh, IDList& vRegion, const IDList& vSeeds,
                       IDFilter* pFilter = nullptr);
// Nothing happens when the seed is InvalidID.
void FloodFillInRegion(VFTriangleMesh& mesh, IDList& vRegion, unsigned tSeed, IDFilter* pFilter = nullptr);
// Uses vertex flag bit 8.
void FloodFillVertices(VFTriangleMesh& mesh, unsigned vSeed, IDList& vOut, IDPairFilter* pFilter = nullptr);
// The edges reachable from the seed through shared vertices; marks in a
// local bit set.
void FloodFillEdges(const VFTriangleMesh& mesh, unsigned eSeed, IDList& vOut, IDFilter* pFilter);
void FloodFillEdges(const VFTriangleMesh& mesh, unsigned eSeed, IDList& vOut, IDPairFilter* pFilter);
// Every used triangle not in the list, ascending. Uses bit 8.
void ComplementTriangles(VFTriangleMesh& mesh, const IDList& vTriangles, IDList& vOut);
// Breadth-first over edge neighbours the pair filter accepts, marking in the
// caller's bit set; the visitor is called once for each newly reached
// triangle.
void VisitConnectedTriangles(unsigned tSeed, const VFTriangleMesh& mesh, BitSet& visited, IDPairFilter& filter,
                             std::function<void(unsigned)> visitor);

// ---- one-ring growth and erosion (the one-ring is vertex-based) ----

// The list becomes the ascending, distinct union of its triangles and the
// one-ring triangles that pass the filter.
void GrowByOneRing(const VFTriangleMesh& mesh, IDList& vTriangles, IDFilter* pFilter, IDList* pScratch);
void GrowByOneRing(const VFTriangleMesh& mesh, IDList& vTriangles, IDList* pScratch = nullptr);
// Inserts the one-ring triangles that pass the filter; newly inserted ones
// are also appended to the added list when one is given.
void GrowByOneRing(const VFTriangleMesh& mesh, IDSet& triangles, IDFilter* pFilter, IDList* pAdded);
void GrowByOneRing(const VFTriangleMesh& mesh, IDSet& triangles, IDList* pAdded = nullptr);
void GrowVerticesByOneRing(const VFTriangleMesh& mesh, IDList& vVertices, IDFilter* pFilter = nullptr,
                           IDList* pScratch = nullptr);
// Removes every triangle with a vertex on the set's border; with
// bInteriorBorderOnly, mesh-boundary edges do not make a border.
void ErodeTriangleSet(const VFTriangleMesh& mesh, IDSet& triangles, IDList* pRemoved, bool bInteriorBorderOnly);
// Appends a shortest edge path from the goal back to the start, both
// included, when the goal is reachable.
void FindVertexPath(const VFTriangleMesh& mesh, unsigned vStart, unsigned vGoal, IDList& vPath);
void GatherOneRingTriangles(const VFTriangleMesh& mesh, const IDList& vTriangles, IDList& vOut,
                            IDFilter* pFilter);
void GatherOneRingTriangles(const VFTriangleMesh& mesh, const IDSet& triangles, IDList& vOut,
                            IDFilter* pFilter);

} // namespace MeshIndexUtil
} // namespace gsk
