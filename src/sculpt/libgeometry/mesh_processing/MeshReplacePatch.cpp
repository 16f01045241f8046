// The replace patch's driver and its optional remeshing pass.
//
// Apply removes the region, projects and traces every hole loop on the
// patch, refines the edit boundary to match, cuts the patch and stitches it
// in. A failed Apply gives the edit mesh back as it was on entry, so that a
// caller never sees a mesh with a half-made seam; the patch surface is
// consumed either way.

#include "sculpt/libgeometry/mesh_processing/MeshReplacePatch.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugChannel.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"
#include "sculpt/libgeometry/mesh_processing/ROIBoundaryLoop.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ostream>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshReplacePatch";
constexpr unsigned kInvalid = IMesh::InvalidID;

void DumpMesh(const char* name, const VFTriangleMesh& mesh, int level)
{
    qvt_debug::debug_channel& channel = qvt_debug::volumetric_channel();
    if (channel.mesh_level() >= level)
        channel.write_mesh(name, mesh);
}

// Restores the edit mesh on every early return of Apply unless released.
class EditMeshGuard
{
public:
    explicit EditMeshGuard(VFTriangleMesh& mesh) : m_mesh(mesh), m_saved(mesh) {}
    ~EditMeshGuard()
    {
        if (m_armed)
            m_mesh = m_saved;
    }
    EditMeshGuard(const EditMeshGuard&) = delete;
    EditMeshGuard& operator=(const EditMeshGuard&) = delete;
    void Release() { m_armed = false; }

private:
    VFTriangleMesh& m_mesh;
    VFTriangleMesh m_saved;
    bool m_armed = true;
};
} // namespace

int ReplacePatchDebugPrint(const char* format, ...)
{
    // One buffer per thread: replace patches on several threads must not
    // write into each other's text.
    thread_local char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    qvt_debug::debug_channel& channel = qvt_debug::general_channel();
    if (channel.message_level() >= 1)
        DebugOutputStream(channel) << buffer << std::flush;
    return 0;
}

bool MeshReplacePatch::Apply(VFTriangleMesh* pEditMesh, std::vector<unsigned>* pROI,
                             const boost::shared_ptr<GSurface>& spPatch)
{
    if (pEditMesh == nullptr || pROI == nullptr || !spPatch) {
        ReplacePatchDebugPrint("[MeshReplacePatch::Apply] missing edit mesh, region or patch surface\n");
        return false;
    }
    m_pEditMesh = pEditMesh;
    m_pROI = pROI;
    m_spPatchSurface = spPatch;
    VFTriangleMesh& E = *m_pEditMesh;
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();

    float fMin = 0, fMax = 0;
    MeshUtils::GetEdgeLengthStats(E, fMin, fMax, m_avg_edge_len);

    std::vector<ROIBoundaryLoop> loops;
    {
        const std::set<unsigned> roi(pROI->begin(), pROI->end());
        if (!ParallelUtils::FindROIBoundaryLoops(&E, roi, loops)) {
            ReplacePatchDebugPrint("[MeshReplacePatch::Apply] the region's boundary could not be traced\n");
            return false;
        }
    }
    EditMeshGuard restoreOnFailure(E);
    for (unsigned t : *pROI)
        if (E.IsTriangle(t))
            E.RemoveTriangle(t);
    DumpMesh("RRV_bdry_editmesh", E, 2);

    std::uint64_t total = 0;
    for (const ROIBoundaryLoop& loop : loops) {
        ResetLoopState();
        if (!ComputeLoopTolerance(loop.vLoop))
            return false;
        if (!ProjectBoundaryLoop(loop.vLoop))
            return false;
        RefineEditBoundary();
        for (const BoundaryProjectionVertex& b : m_cur_proj_bdry)
            if (!E.IsVertex(b.m_edit_vID)) {
                ReplacePatchDebugPrint("[MeshReplacePatch::Apply] a projected boundary point has no edit vertex\n");
                CheckInternal(false);
                return false;
            }
        if (!BuildStitchRegions())
            return false;
        total += m_cur_proj_bdry.size();
        m_all_proj_bdry.splice(m_all_proj_bdry.end(), m_cur_proj_bdry);
        m_loop_bdry_ends.push_back(total);
    }

    const bool bTriangulated = PreparePatch();
    DumpMesh("RRV_prepped_patch", P, 2);
    DumpMesh("RRV_prepped_edit_mesh", E, 2);
    if (!bTriangulated || !P.GetNonManifoldEdges().empty()) {
        ReplacePatchDebugPrint("Problem generating stitching region.");
        CheckInternal(false);
        return false;
    }
    AppendPatchToEditMesh();
    DumpMesh("RRV_stitched_mesh_before_postprocess", E, 2);
    CollapseShortSeamEdges();
    DumpMesh("RRV_stitched_mesh_after_bdry_collapse", E, 2);
    restoreOnFailure.Release();
    return true;
}

bool MeshReplacePatch::RemeshResult(VFTriangleMesh& editMesh, IMeshOctree& referenceOctree, bool bKeepCreases,
                                    float fCreaseAngleDeg)
{
    const float kPi = 4.0f * std::atan(1.0f);
    const float kDegToRad = kPi / 180.0f;
    const float L = m_avg_edge_len;

    MeshRefinement refine;
    refine.SetMesh(&editMesh, nullptr);
    std::vector<unsigned> roi;
    MeshIndexUtil::CollectTriangles(editMesh, roi);
    refine.SetROI(roi, false);
    lgASSERT(m_avg_edge_len != 0.0f);
    refine.SetEdgeLengthRange(0.6666667f * L, 1.3333334f * L);
    // The mesh's open border stays where the caller put it.
    refine.SetFixedBoundary(true);
    refine.SetPreventFlips(true);
    refine.SetCollapseMode(1);
    if (bKeepCreases) {
        refine.SetPreserveCreases(true);
        refine.SetCreaseThreshold(std::cos(fCreaseAngleDeg * kDegToRad));
    } else {
        refine.SetPreserveCreases(false);
        refine.SetGroupAware(true);
    }
    refine.SetSplitPositionMode(1);
    refine.SetCollapseAngles(-kPi, 3.0f * kDegToRad);
    // Vertex weights (colour alpha) damp smoothing: 0 on the border, lowered
    // next to it.
    SetBoundaryVertexWeights(editMesh, 0.0f);
    refine.SetSmoothWeightFromAlpha(true);
    if (!referenceOctree.IsBuilt())
        referenceOctree.Rebuild();

    auto iterate = [&]() {
        refine.RefineStep();
        ParallelUtils::ProjectToTarget(editMesh, referenceOctree, true);
        ParallelUtils::EstimateNormals(&editMesh);
    };
    iterate();
    SetAllVertexWeights(editMesh, 1.0f);
    SetBoundaryBandWeights(editMesh, 0.8f);
    for (int pass = 0; pass < 4; ++pass)
        iterate();
    SetAllVertexWeights(editMesh, 1.0f);
    return true;
}

} // namespace gsk
