// Boundary loops of a triangle region: the region's border edges are found
// in parallel (one block per region triangle), then traced by the boundary
// tracer along the region triangles' winding into closed vertex loops (walks
// through bow-tie vertices cut into simple loops), and each loop can be
// classified against the mesh's own boundary.

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/BoundaryTrace.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtilsJobs.h"
#include "sculpt/libgeometry/mesh_processing/ROIBoundaryLoop.h"

#include <algorithm>
#include <iostream>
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

namespace ParallelUtils {

bool TraceROIBoundary(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi,
                      std::vector<std::vector<unsigned>>& vLoops)
{
    gsk::ParallelUtils_FindROIBoundaryJob job(&mesh, roi);
    ParallelManager::ExecuteJobs(&job);
    return TraceBoundary(mesh, job.m_BoundaryEdges, &roi, vLoops);
}

bool FindROIBoundaryLoops(gsk::VFTriangleMesh* pMesh, const std::set<unsigned>& region,
                          std::vector<gsk::ROIBoundaryLoop>& loops)
{
    return MeshUtils::FindROIBoundaryLoops(*pMesh, region, loops);
}

} // namespace ParallelUtils

namespace MeshUtils {

namespace {

using gsk::IMesh;
using gsk::VFTriangleMesh;

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshUtils";
constexpr unsigned kLoopBit = 8;

// Marks of visited loop vertices: vertex flag bit 8 when it could be
// reserved, else a set of our own, so that another holder's marks survive.
class VisitMarks
{
public:
    explicit VisitMarks(VFTriangleMesh& mesh) : m_Mesh(mesh), m_bOwnBit(mesh.ReserveVertexFlagBit(kLoopBit))
    {
        const bool bAllocatedBit1 = m_bOwnBit;
        if (!bAllocatedBit1)
            lgASSERT(bAllocatedBit1);
    }
    ~VisitMarks()
    {
        if (m_bOwnBit)
            m_Mesh.ReleaseVertexFlagBit(kLoopBit);
    }
    VisitMarks(const VisitMarks&) = delete;
    VisitMarks& operator=(const VisitMarks&) = delete;

    void Clear(unsigned v)
    {
        if (m_bOwnBit)
            m_Mesh.SetVertexFlags(v, m_Mesh.GetVertexFlags(v) & ~kMask);
        else
            m_Marked.erase(v);
    }
    // Marks v; true when it was marked already.
    bool TestAndMark(unsigned v)
    {
        if (!m_bOwnBit)
            return !m_Marked.insert(v).second;
        const std::uint32_t flags = m_Mesh.GetVertexFlags(v);
        m_Mesh.SetVertexFlags(v, flags | kMask);
        return (flags & kMask) != 0;
    }

private:
    static constexpr std::uint32_t kMask = 1u << kLoopBit;
    VFTriangleMesh& m_Mesh;
    bool m_bOwnBit;
    std::set<unsigned> m_Marked;
};

void ReportMissingEdge(const VFTriangleMesh& mesh, const std::set<unsigned>& roi, unsigned a, unsigned b)
{
    gsk::lgDebugPrint("[MeshUtils::FindROIBoundaryLoops] edge not found! verts %d %d\n", int(a), int(b));
    for (unsigned t : roi) {
        if (!mesh.IsTriangle(t))
            continue;
        const unsigned* v = mesh.GetTriangle(t);
        const bool bHasA = v[0] == a || v[1] == a || v[2] == a, bHasB = v[0] == b || v[1] == b || v[2] == b;
        if (bHasA && bHasB)
            return;
    }
    std::cerr << "No triangle found containing these vertices" << std::endl;
}

gsk::ROIBoundaryLoop Classify(VFTriangleMesh& mesh, const std::set<unsigned>& roi, const std::vector<unsigned>& vLoop,
                              VisitMarks& marks)
{
    gsk::ROIBoundaryLoop record;
    record.vLoop = vLoop;
    const std::size_t n = vLoop.size();
    record.vOnBoundary.assign(n, false);
    record.bIsSimple = true;
    bool bInteriorEdgeSeen = false;
    for (std::size_t j = 0; j < n; ++j) {
        const unsigned a = vLoop[j], b = vLoop[(j + 1) % n];
        if (marks.TestAndMark(a))
            record.bIsSimple = false;
        const unsigned eID = a == b ? IMesh::InvalidID : mesh.FindEdge(a, b);
        if (eID == IMesh::InvalidID) {
            ReportMissingEdge(mesh, roi, a, b);
            continue;
        }
        if (mesh.IsBoundaryEdge(eID)) {
            record.vOnBoundary[j] = true;
            record.vOnBoundary[(j + 1) % n] = true;
            record.bHasBoundaryEdge = record.bTouchesBoundary = true;
        } else {
            if (mesh.IsBoundaryVertex(a)) {
                record.vOnBoundary[j] = true;
                record.bTouchesBoundary = true;
            }
            bInteriorEdgeSeen = true;
        }
    }
    record.bHasInteriorEdge = bInteriorEdgeSeen;
    record.bIsMeshBoundary = !bInteriorEdgeSeen;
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
    const bool bTraced = ParallelUtils::TraceROIBoundary(mesh, roi, vLoops);
    FindROIBoundaryLoops(mesh, roi, vLoops, roiLoops);
    return bTraced;
}

bool FindROIBoundaryLoops(gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi,
                          std::vector<std::vector<unsigned>> vLoops, std::vector<gsk::ROIBoundaryLoop>& roiLoops)
{
    VisitMarks marks(mesh);
    // Cleared once for all loops: a vertex shared by two loops makes the
    // later one not simple.
    for (const std::vector<unsigned>& vLoop : vLoops)
        for (unsigned v : vLoop)
            marks.Clear(v);
    roiLoops.clear();
    roiLoops.reserve(vLoops.size());
    for (const std::vector<unsigned>& vLoop : vLoops)
        roiLoops.push_back(Classify(mesh, roi, vLoop, marks));
    return true;
}

} // namespace MeshUtils
