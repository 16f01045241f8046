#include "sculpt/libgeometry/mesh/MeshBoundary.h"

#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

namespace gsk {

MeshBoundary::MeshBoundary(const VFTriangleMesh* pMesh, bool) : m_pMesh(pMesh)
{
    GetLoops();
}

const std::vector<std::vector<std::uint32_t>>& MeshBoundary::GetLoops()
{
    if (m_bComputed)
        return m_vLoops;
    std::vector<std::vector<unsigned>> loops;
    if (m_pMesh)
        MeshUtils::FindBoundaryLoops(*m_pMesh, loops);
    m_vLoops.assign(loops.begin(), loops.end());
    m_bComputed = true;
    return m_vLoops;
}

void MeshBoundary::Print(const char* pName)
{
    GetLoops();
    DebugPrintf("[MeshBoundary %s] - %d loops\n", pName ? pName : "", int(m_vLoops.size()));
    for (std::size_t i = 0; i < m_vLoops.size(); ++i) {
        DebugPrintf("  [LOOP %d] ", int(i));
        for (std::uint32_t v : m_vLoops[i])
            DebugPrintf(" %d ", int(v));
        DebugPrintf("\n");
    }
}

} // namespace gsk
