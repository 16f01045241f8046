#include "sculpt/libmeshtools/Operators/MakeSolid.h"

#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/FaceGroupUtils.h"
#include "sculpt/libgeometry/mesh_processing/LaplacianSmoother.h"
#include "sculpt/libgeometry/mesh_processing/MeshAttractor.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshToSolid.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"
#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"
#include "sculpt/libmeshtools/Operators/MeshDefectTracker.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <numbers>

namespace gsk {

namespace {

// The generator's solid type for each post-processing mode.
int GeneratorTypeOf(int nMode)
{
    switch (nMode) {
    case 0: return MeshToSolid::Blocky;
    case 2: return MeshToSolid::Distance;
    default: return MeshToSolid::Occupancy;
    }
}

bool Cancelled(ProgressMonitor* pProgress) { return pProgress != nullptr && pProgress->IsCancelled(); }

template <typename T>
bool Update(T& stored, const T& value, bool& bValid)
{
    if (stored == value)
        return false;
    stored = value;
    bValid = false;
    return true;
}

// Fills the holes and removes the small pieces (with bRemoveSmallParts)
// that the voxel meshing left; true when anything was repaired.
bool RepairDefects(const boost::shared_ptr<GSurface>& pResult, bool bRemoveSmallParts)
{
    MeshDefectTracker tracker;
    tracker.SetSurface(pResult);
    tracker.SetFillType(1);
    tracker.SetSmallComponentAreaFraction(bRemoveSmallParts ? 0.05 : 0.0);
    tracker.FindDefects();
    if (tracker.m_Defects.empty())
        return false;
    tracker.TryAutoRepairAll(boost::make_shared<SurfaceChange>(), 10, true, nullptr);
    return true;
}

// A light uniform smoothing before the projection, so that the voxel steps
// do not survive it.
void SmoothBeforeProjection(GSurface& result)
{
    LaplacianSmoother smoother;
    smoother.m_nWeightScheme = 0;
    smoother.Initialize(&result.Mesh());
    smoother.Smooth(3, 0.3f);
}

// Pulls the projected result onto the source with remeshing between the
// passes, at the result's own mean edge length.
void AttractToSource(GSurface& result, GSurface& source)
{
    boost::shared_ptr<ISpatialTargetQuery> pTarget = source.MakeTargetQuery();
    MeshAttractor attractor;
    attractor.SetMesh(&result.Mesh());
    attractor.SetTarget(pTarget.get());
    float fMin = 0, fMax = 0, fMean = 0;
    MeshUtils::GetEdgeLengthStats(result.Mesh(), fMin, fMax, fMean);
    if (!(fMean > 0))
        return;
    MeshRefinement refinement;
    attractor.ConfigureRefinement(refinement, fMean);
    attractor.SolveAttract(fMean, &refinement, 10);
}

float BoundsDiagonal(const VFTriangleMesh& mesh)
{
    Box3f box;
    mesh.GetBounds(box);
    const Vector3f d(box.Max[0] - box.Min[0], box.Max[1] - box.Min[1], box.Max[2] - box.Min[2]);
    return d.Length();
}

bool SameParameters(const MakeSolid::SolidParameters& a, const MakeSolid::SolidParameters& b)
{
    return a.bRasterize == b.bRasterize && a.m_nTargetGridResolution == b.m_nTargetGridResolution &&
           a.nMeshResolution == b.nMeshResolution && a.fOffsetDistance == b.fOffsetDistance &&
           a.fThickeningDistance == b.fThickeningDistance && a.fReductionFactor == b.fReductionFactor;
}

} // namespace

MakeSolid::MakeSolid() = default;

MakeSolid::~MakeSolid() { delete m_pGenerator; }

void MakeSolid::SetSource(GSurface* pSource)
{
    m_pSource = pSource;
    delete m_pGenerator;
    m_pGenerator = new MeshToSolid();
    m_pGenerator->SetSurface(pSource);
    ResetDefaults();
}

void MakeSolid::ResetDefaults()
{
    m_nMode = 1;
    m_nTransferMode = 1;
    m_Parameters = SolidParameters();
    m_bTransferGroups = false;
    m_bRepair = true;
    m_bRemoveSmallParts = false;
    m_bValid = false;
}

void MakeSolid::SetMode(int nMode) { Update(m_nMode, nMode, m_bValid); }
void MakeSolid::SetTransferMode(int nMode) { Update(m_nTransferMode, nMode, m_bValid); }
void MakeSolid::SetRepair(bool bRepair) { Update(m_bRepair, bRepair, m_bValid); }
void MakeSolid::SetRemoveSmallParts(bool bRemove) { Update(m_bRemoveSmallParts, bRemove, m_bValid); }
void MakeSolid::SetTransferGroups(bool bTransfer) { Update(m_bTransferGroups, bTransfer, m_bValid); }
void MakeSolid::SetRasterize(bool bRasterize) { Update(m_Parameters.bRasterize, bRasterize, m_bValid); }
void MakeSolid::SetSolidResolution(int nResolution)
{
    Update(m_Parameters.m_nTargetGridResolution, nResolution, m_bValid);
}
void MakeSolid::SetMeshResolution(int nResolution) { Update(m_Parameters.nMeshResolution, nResolution, m_bValid); }
void MakeSolid::SetOffsetDistance(float fDistance) { Update(m_Parameters.fOffsetDistance, fDistance, m_bValid); }
void MakeSolid::SetThickeningDistance(float fDistance)
{
    Update(m_Parameters.fThickeningDistance, fDistance, m_bValid);
}
void MakeSolid::SetReductionFactor(float fFactor) { Update(m_Parameters.fReductionFactor, fFactor, m_bValid); }

void MakeSolid::SetParameters(const SolidParameters& parameters)
{
    if (SameParameters(parameters, m_Parameters))
        return;
    m_Parameters = parameters;
    m_bValid = false;
}

void MakeSolid::SetClipBox(const Box3f& box)
{
    m_bHaveClipBox = true;
    m_ClipBox = box;
}

bool MakeSolid::GetClipBox(Box3f& box) const
{
    if (!m_bHaveClipBox)
        return false;
    box = m_ClipBox;
    return true;
}

void MakeSolid::SetFailed() { m_bFailed = true; }
void MakeSolid::ClearFailed() { m_bFailed = false; }

bool MakeSolid::Compute(ProgressMonitor* pProgress)
{
    if (m_bValid || m_bFailed)
        return m_bValid;
    if (m_pGenerator == nullptr) {
        m_bFailed = true;
        return false;
    }

    m_pGenerator->SetSolidMode(GeneratorTypeOf(m_nMode));
    MeshToSolid::Parameters parameters;
    parameters.bFillHoles = m_Parameters.bRasterize ? 1 : 0;
    parameters.nTargetGridResolution = m_Parameters.m_nTargetGridResolution;
    parameters.nMeshResolution = m_Parameters.nMeshResolution;
    parameters.fOffsetDistance = m_Parameters.fOffsetDistance;
    parameters.fMinThickness = m_Parameters.fThickeningDistance;
    parameters.fMinEdgeLengthFactor = m_Parameters.fReductionFactor;
    m_pGenerator->SetParameters(parameters);
    if (m_bHaveClipBox)
        m_pGenerator->SetPartialBounds(m_ClipBox);
    if (pProgress)
        pProgress->SetNumSubStages(7);
    m_pGenerator->SetProgressMonitor(pProgress);

    const bool bGenerated = m_pGenerator->Compute();
    m_pGenerator->SetProgressMonitor(nullptr);
    if (!bGenerated || Cancelled(pProgress)) {
        m_bFailed = true;
        return false;
    }
    boost::shared_ptr<GSurface> pResult(m_pGenerator->GetResult(true));
    if (!pResult) {
        m_bFailed = true;
        return false;
    }

    bool bModified = false;
    if (pProgress) {
        m_pGenerator->ReportStage(6, "Repairing result...", false);
        pProgress->SetStatusText("Checking for errors...");
    }
    if (m_bRepair && !m_bHaveClipBox)
        bModified = RepairDefects(pResult, m_bRemoveSmallParts);
    if (Cancelled(pProgress)) {
        m_bFailed = true;
        return false;
    }
    if ((m_nMode == 1 || m_nMode == 3) && m_pSource != nullptr) {
        if (pProgress) {
            m_pGenerator->ReportStage(7, "Projecting result...", false);
            pProgress->SetStatusText("Projecting result...");
        }
        SmoothBeforeProjection(*pResult);
        ParallelUtils::ProjectToTarget(pResult->Mesh(), m_pSource->Octree(), false);
        if (m_nMode == 3)
            AttractToSource(*pResult, *m_pSource);
        bModified = true;
    }
    if (Cancelled(pProgress)) {
        m_bFailed = true;
        return false;
    }
    if (bModified)
        ParallelUtils::EstimateNormals(&pResult->Mesh());
    pResult->UpdateSpatialStructures(false, false, false);

    m_pResult = pResult;
    if (m_bTransferGroups && m_pSource != nullptr)
        FaceGroupUtils::TransferGroups(*m_pSource, *pResult, 0.05f * BoundsDiagonal(m_pSource->Mesh()),
                                       45.0f * float(std::numbers::pi) / 180.0f);
    TransferColors(*pResult);
    ++m_nResultCount;
    m_bValid = true;
    return true;
}

void MakeSolid::TransferColors(GSurface& result)
{
    if (m_pSource == nullptr)
        return;
    const bool bHasMaterials = bool(m_pSource->GetMaterials()) && m_pSource->GetNumUVLayers() >= 1;
    if ((m_nTransferMode == 1 || m_nTransferMode == 3) && bHasMaterials)
        ParallelUtils::SampleVertexColorsFromSurface(result.Mesh(), *m_pSource);
    else if ((m_nTransferMode == 1 && !bHasMaterials) || m_nTransferMode == 2)
        ParallelUtils::SampleVertexColors(result.Mesh(), m_pSource->Mesh(), m_pSource->Octree());
}

boost::shared_ptr<GSurface> MakeSolid::GetResult(ProgressMonitor* pProgress)
{
    if (!Compute(pProgress))
        return boost::shared_ptr<GSurface>();
    return m_pResult;
}

float MakeSolid::GetGridCellSize(int nResolution) const
{
    if (m_pGenerator == nullptr)
        return 0;
    const int nGrid = nResolution != 0 ? nResolution : m_Parameters.m_nTargetGridResolution;
    float fCellSize = 0, vOrigin[3];
    int vCounts[3];
    m_pGenerator->GetVoxelGridParameters(fCellSize, vOrigin, vCounts, &nGrid);
    return fCellSize;
}

float MakeSolid::GetMeshCellSize(int nMeshResolution, int nGridResolution) const
{
    if (m_pGenerator == nullptr)
        return 0;
    const int nMesh = nMeshResolution != 0 ? nMeshResolution : m_Parameters.nMeshResolution;
    const int nGrid = nGridResolution != 0 ? nGridResolution : m_Parameters.m_nTargetGridResolution;
    float fSize = 0;
    m_pGenerator->GetMeshCellSize(fSize, &nMesh, &nGrid);
    return fSize;
}

} // namespace gsk
