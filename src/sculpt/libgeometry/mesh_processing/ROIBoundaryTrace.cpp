// Boundary loops of a triangle region: the region's border edges are found
// in parallel (one block per region triangle), then walked head to tail
// along the region triangles' winding into closed vertex loops, and each
// loop can be classified against the mesh's own boundary.

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtilsJobs.h"
#include "sculpt/libgeometry/mesh_processing/ROIBoundaryLoop.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace gsk {

ParallelUtils_FindROIBoundaryJob::ParallelUtils_FindROIBoundaryJob(const VFTriangleMesh* pMesh,
                                                                   const std::set<unsigned>& roi)
    : m_pMesh(pMesh)
{
    m_vROI.reserve(roi.size());
    m_vROI.assign(roi.begin(), roi.end());
}

std::uint32_t ParallelUtils_FindROIBoundaryJob::GetNumBlocks()
{
    return std::uint32_t(m_vROI.size());
}

IBlockDataPtr ParallelUtils_FindROIBoundaryJob::CreateBlockData()
{
    return nullptr;
}

// An edge of a region triangle lies on the region's border when no other
// triangle on it belongs to the region.
void ParallelUtils_FindROIBoundaryJob::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    const unsigned tID = m_vROI[nIndex];
    if (!m_pMesh->IsTriangle(tID))
        return;
    const unsigned* p = m_pMesh->GetTriangle(tID);
    std::vector<unsigned> vTris;
    for (int k = 0; k < 3; ++k) {
        const unsigned a = p[k], b = p[(k + 1) % 3];
        const unsigned eID = m_pMesh->FindEdge(a, b);
        if (eID == IMesh::InvalidID) {
            lgDebugPrint("[MeshUtils::FindROIBoundaryLoops] edge not found! tri %d   verts %d %d\n", int(tID), int(a),
                         int(b));
            continue;
        }
        vTris.clear();
        m_pMesh->GetEdgeTriangles(eID, vTris);
        bool bInterior = false;
        for (unsigned other : vTris)
            if (other != tID && std::binary_search(m_vROI.begin(), m_vROI.end(), other))
                bInterior = true;
        if (bInterior)
            continue;
        std::lock_guard<std::mutex> guard(m_Lock);
        m_BoundaryEdges.insert(eID);
    }
}

} // namespace gsk

namespace {

using gsk::IMesh;
using gsk::VFTriangleMesh;

// The border edges directed as their region triangle winds (a -> b), so
// that the loops run the same way round as the region.
std::multimap<unsigned, unsigned> DirectedBorder(const VFTriangleMesh& mesh, const std::set<unsigned>& roi,
                                                 const std::set<unsigned>& edges)
{
    std::multimap<unsigned, unsigned> next;
    std::vector<unsigned> vTris;
    for (unsigned eID : edges) {
        unsigned v[2];
        mesh.GetEdge(eID, v);
        vTris.clear();
        mesh.GetEdgeTriangles(eID, vTris);
        for (unsigned t : vTris) {
            if (!roi.count(t))
                continue;
            if (mesh.HasDirectedEdge(t, v[0], v[1]))
                next.emplace(v[0], v[1]);
            else
                next.emplace(v[1], v[0]);
            break;
        }
    }
    return next;
}

// Walks the directed border into loops; false when a walk ends before it
// returns to its start (the border is then not made of closed loops).
bool WalkLoops(std::multimap<unsigned, unsigned>& next, std::vector<std::vector<unsigned>>& vLoops)
{
    bool bClosed = true;
    while (!next.empty()) {
        auto it = next.begin();
        const unsigned start = it->first;
        std::vector<unsigned> loop{start};
        unsigned v = it->second;
        next.erase(it);
        while (v != start) {
            loop.push_back(v);
            auto step = next.find(v);
            if (step == next.end()) {
                bClosed = false;
                break;
            }
            v = step->second;
            next.erase(step);
        }
        vLoops.push_back(std::move(loop));
    }
    return bClosed;
}

} // namespace

namespace ParallelUtils {

bool TraceROIBoundary(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi,
                      std::vector<std::vector<unsigned>>& vLoops)
{
    gsk::ParallelUtils_FindROIBoundaryJob job(&mesh, roi);
    ParallelManager::ExecuteJobs(&job);
    std::multimap<unsigned, unsigned> next = DirectedBorder(mesh, roi, job.m_BoundaryEdges);
    return WalkLoops(next, vLoops);
}

bool FindROIBoundaryLoops(gsk::VFTriangleMesh* pMesh, const std::set<unsigned>& region,
                          std::vector<gsk::ROIBoundaryLoop>& loops)
{
    std::vector<std::vector<unsigned>> vertexLoops;
    const bool bOk = TraceROIBoundary(*pMesh, region, vertexLoops);
    MeshUtils::FindROIBoundaryLoops(*pMesh, region, vertexLoops, loops);
    return bOk;
}

} // namespace ParallelUtils

namespace MeshUtils {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshUtils";
constexpr unsigned kLoopBit = 8;

gsk::ROIBoundaryLoop Classify(VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, std::uint32_t mask)
{
    gsk::ROIBoundaryLoop record;
    record.vLoop = vLoop;
    record.vOnBoundary.resize(vLoop.size());
    record.bIsSimple = true;
    for (std::size_t i = 0; i < vLoop.size(); ++i) {
        const unsigned a = vLoop[i], b = vLoop[(i + 1) % vLoop.size()];
        record.vOnBoundary[i] = mesh.IsBoundaryVertex(a);
        record.bTouchesBoundary = record.bTouchesBoundary || record.vOnBoundary[i];
        if (mesh.GetVertexFlags(a) & mask)
            record.bIsSimple = false;
        // The mark only lives for this loop: cleared again below.
        mesh.SetVertexFlags(a, mesh.GetVertexFlags(a) | mask);
        const unsigned eID = mesh.FindEdge(a, b);
        if (eID == IMesh::InvalidID) {
            gsk::lgDebugPrint("[MeshUtils::FindROIBoundaryLoops] edge not found! verts %d %d\n", int(a), int(b));
            continue;
        }
        if (mesh.IsBoundaryEdge(eID))
            record.bHasBoundaryEdge = true;
        else
            record.bHasInteriorEdge = true;
    }
    for (unsigned v : vLoop)
        mesh.SetVertexFlags(v, mesh.GetVertexFlags(v) & ~mask);
    record.bIsMeshBoundary = !record.bHasInteriorEdge;
    return record;
}

} // namespace

bool FindROIBoundaryLoops(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi,
                          std::vector<std::vector<unsigned>>& vLoops)
{
    return ParallelUtils::TraceROIBoundary(mesh, roi, vLoops);
}

bool FindROIBoundaryLoops(gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi,
                          std::vector<gsk::ROIBoundaryLoop>& roiLoops)
{
    std::vector<std::vector<unsigned>> vLoops;
    const bool bOk = ParallelUtils::TraceROIBoundary(mesh, roi, vLoops);
    FindROIBoundaryLoops(mesh, roi, vLoops, roiLoops);
    return bOk;
}

bool FindROIBoundaryLoops(gsk::VFTriangleMesh& mesh, const std::set<unsigned>&,
                          std::vector<std::vector<unsigned>> vLoops, std::vector<gsk::ROIBoundaryLoop>& roiLoops)
{
    const bool bAllocatedBit1 = mesh.ReserveVertexFlagBit(kLoopBit);
    if (!bAllocatedBit1)
        lgASSERT(bAllocatedBit1);
    roiLoops.clear();
    roiLoops.reserve(vLoops.size());
    for (const std::vector<unsigned>& vLoop : vLoops)
        roiLoops.push_back(Classify(mesh, vLoop, 1u << kLoopBit));
    if (bAllocatedBit1)
        mesh.ReleaseVertexFlagBit(kLoopBit);
    return true;
}

} // namespace MeshUtils
