// One stroke of the volume brush: its applications (displacement only, or
// displacement followed by local refinement) and the single undoable change
// it leaves when it ends.

#include "sculpt/libmeshtools/BrushTools/VolumeBrushTool.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh/VertexChange.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubsetUtils.h"
#include "sculpt/libmeshtools/BrushTools/BrushSettingsManager.h"
#include "sculpt/libmeshtools/Brushes/BrushOperation.h"
#include "sculpt/libmeshtools/Brushes/Stamp.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/BrushTools/VolumeBrushTool";
constexpr float kPi = 3.14159265358979f;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void AddVerticesOfTriangles(gsk::ProjectedBounds& bounds, const gsk::VFTriangleMesh& mesh,
                            const std::vector<unsigned>& vTriangles)
{
    for (unsigned t : vTriangles) {
        if (!mesh.IsTriangle(t))
            continue;
        gsk::Vector3f v[3];
        mesh.GetTriVertices(t, v);
        for (const gsk::Vector3f& p : v)
            bounds.AddPoint(p);
    }
}

// Accepts a valid triangle without an exterior tag.
class ExteriorSurfaceTriangleROIFilter : public gsk::ValidityFunction<unsigned int>
{
public:
    explicit ExteriorSurfaceTriangleROIFilter(const gsk::VFTriangleMesh& mesh) : m_mesh(mesh) {}
    bool IsValid(const unsigned int& tID) override
    {
        return m_mesh.IsTriangle(tID) && m_mesh.GetTriangleExtraID(tID) == 0xFFFFFFFFu;
    }

private:
    const gsk::VFTriangleMesh& m_mesh;
};

} // namespace

void VolumeBrushTool::BeginStroke(float fPressure)
{
    // Without a mesh to change there is no stroke to record.
    if (!m_pTarget || !m_pTarget->GetSurface() || m_bInStroke)
        return;
    m_fStrokePressure = fPressure;
    m_bInStroke = true;
    m_bApplyRequested = true;
    m_bStrokeRefines = ActiveParameters().enableRefinement;
    m_nStrokeGroup = 0xFFFFFFFFu;
    m_pTarget->BeginExternalChange();
}

bool VolumeBrushTool::BeginApplication(BrushTarget& target, float& fUnscaledStrength, bool bRefining)
{
    if (!m_bRoiReady || !m_pTarget || !m_pTarget->GetSurface() || !ActiveOperation() || !ActiveStamp())
        return false;
    gsk::GSurface& surface = *m_pTarget->GetSurface();
    target.pSurface = &surface;
    target.pMesh = &surface.Mesh();
    target.nReserved = 0;
    target.pOctree = m_pOctree ? m_pOctree : &surface.Octree();
    target.pChangeTracker = &m_ChangeTracker;
    if (boost::shared_ptr<ToolManager> pManager = Manager())
        target.pTargetSurface = pManager->GetProjectionTarget();
    if (!m_bSecondaryActive && m_fAttractStrength > 0)
        target.fAttractStrength = m_fAttractStrength;

    BrushParameters& parameters = ActiveParameters();
    parameters.invert = m_bInvert;
    fUnscaledStrength = parameters.strength;
    parameters.strength = fUnscaledStrength * std::sqrt(std::max(m_fStrokePressure, 0.0f));
    if (bRefining)
        ActiveOperation()->SetColor(m_Color);
    parameters.holdBoundary = GetHoldBoundary();
    parameters.preserveGroups = GetPreserveGroups();
    if (!bRefining)
        ActiveOperation()->SetColor(m_Color);
    return true;
}

void VolumeBrushTool::ApplySamples(BrushTarget& target, bool bRefining)
{
    gsk::VFTriangleMesh& mesh = *target.pMesh;
    boost::shared_ptr<gsk::BrushOperation3D> pOperation = ActiveOperation();
    for (std::size_t i = 0; i < m_vSamples.size(); ++i) {
        StampRegion& sample = m_vSamples[i];
        if (bRefining)
            m_ChangeTracker.SaveTriangles(sample.m_vStampTriangles);
        else
            m_ChangeTracker.SaveVertices(sample.m_vVertices);
        pOperation->SetStrokeSegment(m_vSegmentStart, m_vSegmentEnd);
        if (i == 1)
            pOperation->SetStrokeSegment(m_vMirrorSegmentStart, m_vMirrorSegmentEnd);
        pOperation->Apply(target, sample, ActiveParameters(), GetBrushStamp(true, m_bSymmetric, int(i)),
                          &m_ChangedBounds);
        // Each sample starts from the unchanged surface; the results are
        // blended below.
        if (m_vSamples.size() > 1)
            sample.RestoreStartPositions(mesh);
    }
    if (m_vSamples.size() > 1)
        BlendStamps(m_vSamples, mesh);
    m_vModifiedVertices.clear();
    CollectModifiedVertices(m_vSamples, m_vModifiedVertices);
}

void VolumeBrushTool::GatherModifiedOneRing(const gsk::VFTriangleMesh& mesh)
{
    m_vRoiTriangles.clear();
    gsk::MeshIndexUtil::VerticesToTriangles(mesh, m_vModifiedVertices, m_vRoiTriangles, &m_vScratchIndices);
    std::sort(m_vRoiTriangles.begin(), m_vRoiTriangles.end());
    m_vRoiTriangles.erase(std::unique(m_vRoiTriangles.begin(), m_vRoiTriangles.end()), m_vRoiTriangles.end());
}

void VolumeBrushTool::UpdateNormals(const std::vector<unsigned>& vVertices)
{
    gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    for (unsigned v : vVertices) {
        if (!mesh.IsVertex(v))
            continue;
        mesh.SetNormal(v, ::MeshUtils::EstimateVertexNormal(mesh, v, 1));
        mesh.UpdateVertexBoundaryFlag(v);
    }
    ::MeshUtils::SmoothNormals(mesh, vVertices, &m_vScratchNormals, 0.25f);
}

bool VolumeBrushTool::ApplyDisplacementOnly()
{
    const Clock::time_point start = Clock::now();
    BrushTarget target;
    float fStrength = 0;
    if (!BeginApplication(target, fStrength, false))
        return false;
    ApplySamples(target, false);
    gsk::VFTriangleMesh& mesh = *target.pMesh;
    gsk::lgDebugPrint("[VolumeBrushTool::ApplyDisplacementOnly] displace mesh: %2.5f  (modifiedV %7d)\n",
                 SecondsSince(start), int(m_vModifiedVertices.size()));
    const Clock::time_point phase = Clock::now();

    GatherModifiedOneRing(mesh);
    // One pass takes the moved triangles out of their cells and puts them
    // back where their new bounds fall.
    target.pOctree->UpdateTriangles(m_vRoiTriangles);
    AddVerticesOfTriangles(m_ChangedBounds, mesh, m_vRoiTriangles);
    UpdateNormals(m_vModifiedVertices);

    ActiveParameters().strength = fStrength;
    gsk::lgDebugPrint("[VolumeBrushTool::ApplyDisplacementOnly] refine, update octree, est normals: %2.5f\n",
                 SecondsSince(phase));
    gsk::lgDebugPrint("[VolumeBrushTool::ApplyDisplacementOnly] total time: %2.5f\n", SecondsSince(start));
    return true;
}

void VolumeBrushTool::RefineRegion(BrushTarget& target)
{
    gsk::VFTriangleMesh& mesh = *target.pMesh;
    gsk::GSurface& surface = *target.pSurface;
    const BrushParameters& parameters = ActiveParameters();
    boost::shared_ptr<gsk::ScalarStamp3D> pRefinementStamp = GetRefinementStamp(true, m_bSymmetric, 0.0f);

    gsk::MeshRefinement refinement;
    refinement.SetMesh(&mesh, nullptr);
    ActiveOperation()->ConfigureRefinement(refinement, parameters, GetBrushStamp(true, m_bSymmetric, -1));
    refinement.SetSmoothSpeed(0.7f * parameters.refineSmooth);
    refinement.SetSmoothWeightFunction(pRefinementStamp.get());
    refinement.SetFixedBoundary(GetHoldBoundary());
    refinement.SetGroupAware(GetPreserveGroups());
    refinement.SetLengthScaleFunction(pRefinementStamp.get());
    if (parameters.refineAdaptive > 0) {
        refinement.SetCollapseMode(1);
        refinement.SetCollapseAngles(-kPi, (5.0f + 10.0f * (1.0f - parameters.refineAdaptive)) * kPi / 180.0f);
    } else {
        refinement.SetCollapseMode(0);
    }

    AddVerticesOfTriangles(m_ChangedBounds, mesh, m_vRoiTriangles);
    target.pOctree->RemoveTriangles(m_vRoiTriangles);
    if (surface.GetNumUVLayers() > 0)
        refinement.AddUVLayers(surface.UVLayers());
    refinement.SetChangeTracker(&m_ChangeTracker);
    refinement.SetROI(m_vRoiTriangles, false);
    if (parameters.enableRefinement) {
        refinement.RefineStep();
        refinement.UpdateOctree(target.pOctree, false);
        m_bTopologyChanged = true;
    } else {
        target.pOctree->UpdateTriangles(m_vRoiTriangles);
    }
    m_vRoiTriangles = refinement.GetROITriangles();
    AddVerticesOfTriangles(m_ChangedBounds, mesh, m_vRoiTriangles);
    std::vector<unsigned> vRegionVertices;
    gsk::MeshIndexUtil::TrianglesToVertices(mesh, m_vRoiTriangles, vRegionVertices, &m_vScratchIndices);
    UpdateNormals(vRegionVertices);
}

bool VolumeBrushTool::Apply()
{
    const Clock::time_point start = Clock::now();
    BrushTarget target;
    float fStrength = 0;
    if (!BeginApplication(target, fStrength, true))
        return false;
    ApplySamples(target, true);
    gsk::VFTriangleMesh& mesh = *target.pMesh;
    for (unsigned v : m_vModifiedVertices)
        mesh.SetNormal(v, ::MeshUtils::EstimateVertexNormal(mesh, v, 1));
    gsk::lgDebugPrint("[VolumeBrushTool::Apply] displace mesh: %2.5f  (modifiedV %7d)\n", SecondsSince(start),
                 int(m_vModifiedVertices.size()));
    const Clock::time_point phase = Clock::now();

    GatherModifiedOneRing(mesh);
    if (m_bTargetIsNonManifold && GetRestrictToExterior()) {
        ExteriorSurfaceTriangleROIFilter exterior(mesh);
        gsk::MeshIndexUtil::FilterList(m_vRoiTriangles, exterior);
    }
    RefineRegion(target);

    ActiveParameters().strength = fStrength;
    gsk::lgDebugPrint("[VolumeBrushTool::Apply] refine, update octree, est normals: %2.5f\n", SecondsSince(phase));
    gsk::lgDebugPrint("[VolumeBrushTool::Apply] total time: %2.5f\n", SecondsSince(start));
    return true;
}

void VolumeBrushTool::EndStroke()
{
    if (!m_bInStroke)
        return;
    m_bInStroke = false;
    CommitStrokeChange();
    m_bStrokeRefines = false;
    if (m_pOctree)
        m_pOctree->FlushModifiedNodes();
}

void VolumeBrushTool::CommitStrokeChange()
{
    if (!m_pTarget || !m_pTarget->GetSurface())
        return;
    gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    m_pTarget->SetCompactOctreeOnUpdate(false);
    if (m_bStrokeRefines) {
        auto pChange = boost::make_shared<gsk::MeshChange>();
        m_ChangeTracker.EndChange(*pChange, false);
        m_ChangeTracker.Initialize(&mesh);
        m_pTarget->EndExternalChange(pChange, true, true);
    } else {
        auto pChange = boost::make_shared<gsk::VertexChange>();
        m_ChangeTracker.BuildVertexChange(*pChange, false);
        m_ChangeTracker.Initialize(&mesh);
        m_pTarget->EndExternalChange(pChange, true);
    }
    m_pTarget->SetCompactOctreeOnUpdate(true);
    if (m_bTopologyChanged && m_pTarget->GetSurface()->Polygons())
        m_pTarget->GetSurface()->Polygons()->Clear();
    PushInteractionGuard();
}

} // namespace px
