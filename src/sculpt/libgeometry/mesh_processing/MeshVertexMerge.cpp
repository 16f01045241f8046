// Short-edge collapse, boundary-loop zipping and pairwise vertex fusing.

#include "sculpt/libgeometry/mesh_processing/MeshVertexMerge.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshBoundaryQueries.h"
#include "sculpt/libgeometry/mesh_processing/MeshSelection.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <set>

using gsk::IMesh;
using gsk::Vector3f;
using gsk::VFTriangleMesh;

namespace MeshUtils {

namespace {

// Whether the edge is a candidate for collapse; fills the six vertex IDs of
// its two triangles.
bool IsShortInteriorEdge(const VFTriangleMesh& mesh, unsigned e, float fTolerance2, const std::vector<float>* pWeights,
                         const gsk::MeshSelection* pSelection, unsigned vCorners[6])
{
    if (mesh.IsBoundaryEdge(e))
        return false;
    unsigned v[2];
    mesh.GetEdge(e, v);
    if (pSelection && !(pSelection->IsVertexSelected(v[0]) && pSelection->IsVertexSelected(v[1])))
        return false;
    Vector3f p[2];
    mesh.GetEdge(e, p);
    float d2 = (p[1] - p[0]).SquaredLength();
    if (pWeights)
        d2 *= ((*pWeights)[v[1]] + (*pWeights)[v[0]]) * 0.5f;
    if (!(fTolerance2 > d2))
        return false;
    std::vector<unsigned> vTris;
    mesh.GetEdgeTriangles(e, vTris);
    if (vTris.size() > 2) {
        gsk::lgDebugPrint("[MeshUtils::MergeVertices] Skipping non-manifold edge\n");
        return false;
    }
    if (vTris.size() != 2 || (mesh.IsBoundaryVertex(v[0]) && mesh.IsBoundaryVertex(v[1])))
        return false;
    mesh.GetTriangle(vTris[0], vCorners);
    mesh.GetTriangle(vTris[1], vCorners + 3);
    return true;
}

} // namespace

bool MergeVertices(VFTriangleMesh& mesh, float fTolerance, const std::vector<float>* pWeights,
                   const gsk::MeshSelection* pSelection)
{
    const float fTolerance2 = fTolerance * fTolerance;
    std::set<unsigned> touched;
    std::vector<unsigned> vCollapse;
    for (unsigned e : mesh.Edges()) {
        unsigned vCorners[6];
        if (!IsShortInteriorEdge(mesh, e, fTolerance2, pWeights, pSelection, vCorners))
            continue;
        bool bTouched = false;
        for (unsigned v : vCorners)
            bTouched = bTouched || touched.count(v) != 0;
        if (bTouched)
            continue;
        vCollapse.push_back(e);
        touched.insert(vCorners, vCorners + 6);
    }
    int nCollapsed = 0;
    for (unsigned e : vCollapse) {
        if (mesh.IsEdge(e) && mesh.CanCollapseEdge(e, nullptr, false)) {
            mesh.CollapseEdge(e);
            ++nCollapsed;
        }
    }
    return nCollapsed > 0;
}

void ZipBoundaryLoops(VFTriangleMesh& mesh, std::vector<std::vector<unsigned>>* pKeptLoops, float fTolerance)
{
    std::size_t nPreviousLoops = SIZE_MAX;
    for (;;) {
        std::vector<std::vector<unsigned>> vLoops;
        FindBoundaryLoops(mesh, vLoops);
        // Every zip must close at least one loop, or the search would go on
        // fusing the same vertices for ever.
        if (vLoops.size() >= nPreviousLoops)
            return;
        nPreviousLoops = vLoops.size();
        std::vector<gsk::BoundaryLoopMap> vMaps;
        GetBoundaryLoopMaps(mesh, vLoops, mesh, vLoops, vMaps, fTolerance);
        if (vMaps.empty())
            return;
        const gsk::BoundaryLoopMap& map = vMaps.front();
        if (pKeptLoops)
            pKeptLoops->push_back(map.vLoopB);
        for (std::size_t i = 0; i < map.vLoopA.size(); ++i)
            mesh.MergeVertices(map.vLoopB[i], map.vLoopA[i]);
    }
}

void MergeVertexPairs(VFTriangleMesh& mesh, const std::vector<unsigned>& vDiscard, const std::vector<unsigned>& vKeep)
{
    for (std::size_t i = 0; i < vDiscard.size() && i < vKeep.size(); ++i)
        mesh.MergeVertices(vKeep[i], vDiscard[i]);
}

} // namespace MeshUtils
