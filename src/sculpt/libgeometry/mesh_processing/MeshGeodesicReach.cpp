#include "sculpt/libgeometry/mesh_processing/MeshGeodesicReach.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/DijkstraFrontProp.h"
#include "sculpt/libgeometry/mesh_processing/GraphSources.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <cfloat>

using namespace gsk;

namespace MeshUtils {

unsigned FindFarthestVertex(const VFTriangleMesh& mesh, const std::vector<unsigned>& vSeeds, float* pDistance)
{
    return FindFarthestVertex(mesh, std::vector<std::vector<unsigned>>{vSeeds}, pDistance);
}

unsigned FindFarthestVertex(const VFTriangleMesh& mesh, const std::vector<std::vector<unsigned>>& vSeedLoops,
                            float* pDistance)
{
    MeshOneRingSource neighbours(&mesh, false);
    MeshPositionSource positions(&mesh);
    IDWeightSet solver;
    solver.SetSources(&positions, &neighbours);
    for (const std::vector<unsigned>& vLoop : vSeedLoops)
        solver.AddSeeds(vLoop, 0.0f);
    solver.Compute();
    const std::vector<unsigned>& vSettled = solver.FrozenOrder();
    // With no seed nothing is settled: there is no farthest vertex to name.
    if (vSettled.empty()) {
        if (pDistance)
            *pDistance = FLT_MAX;
        return IMesh::InvalidID;
    }
    if (pDistance)
        *pDistance = solver.GetDistance(vSettled.back());
    return vSettled.back();
}

unsigned FindFarthestVertexFromBoundary(const VFTriangleMesh& mesh, float* pDistance)
{
    std::vector<std::vector<unsigned>> vLoops;
    FindBoundaryLoops(mesh, vLoops);
    if (vLoops.size() != 1)
        return 0;
    return FindFarthestVertex(mesh, vLoops.front(), pDistance);
}

} // namespace MeshUtils
