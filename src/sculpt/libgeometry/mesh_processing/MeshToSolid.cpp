// Mesh to solid: hole filling, voxelisation (signed-distance band,
// occupancy or blocky cells), optional thickening and smoothing of the
// grid, iso-surface meshing and reduction. Two caches (the grid and the
// result mesh) let a parameter change redo only the stages it affects.

#include "sculpt/libgeometry/mesh_processing/MeshToSolid.h"

#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/image/ImplicitPolygonizer.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshRasterizer.h"
#include "sculpt/libgeometry/mesh_processing/MeshReducer.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/SimpleHoleFiller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshToSolid";

struct StageInfo
{
    const char* sText;
    const char* sProgress;
    // Low and high fraction per mode (Distance, Occupancy, Blocky); a
    // negative low value means the stage has no range in that mode.
    double fRange[3][2];
};

constexpr StageInfo kStages[7] = {
    {"Voxelising data", "Making Solid...", {{0, 0.2}, {0, 0.1}, {0, 0.5}}},
    {"Thickening voxel data", "Thickening...", {{0.2, 0.25}, {-1, -1}, {-1, -1}}},
    {"Smoothing voxel data", "Smoothing...", {{0.25, 0.3}, {0.1, 0.15}, {-1, -1}}},
    {"Creating mesh from voxels", "Meshing...", {{0.3, 0.5}, {0.15, 0.4}, {-1, -1}}},
    {"Reducing result mesh", "Reducing...", {{0.5, 0.8}, {0.4, 0.7}, {-1, -1}}},
    {"Repairing result...", "", {{0.8, 1.0}, {0.7, 0.85}, {0.5, 1.0}}},
    {"Projecting result...", "", {{-1, -1}, {0.85, 1.0}, {-1, -1}}},
};

bool Cancelled(ProgressMonitor* pMonitor)
{
    return pMonitor != nullptr && pMonitor->IsCancelled();
}

} // namespace

float RandomSigned(unsigned nSeed)
{
    if (nSeed > 0)
        std::srand(nSeed);
    return float(std::rand()) / 32767.0f * 2.0f - 1.0f;
}

MeshToSolid::MeshToSolid() = default;

MeshToSolid::~MeshToSolid()
{
    ClearSurfaces();
}

void MeshToSolid::ClearSurfaces()
{
    if (m_pWorking != m_pSource)
        delete m_pWorking;
    m_pWorking = nullptr;
    delete m_pResult;
    m_pResult = nullptr;
    m_vHoleLoops.clear();
}

void MeshToSolid::SetSurface(GSurface* pSource)
{
    ClearSurfaces();
    m_pSource = pSource;
}

void MeshToSolid::SetProgressMonitor(ProgressMonitor* pMonitor)
{
    m_pProgress = pMonitor;
}

void MeshToSolid::SetSolidMode(int eMode)
{
    m_eSolidMode = eMode;
    InvalidateAll();
}

void MeshToSolid::InvalidateMesh()
{
    m_bMeshValid = false;
}

void MeshToSolid::InvalidateAll()
{
    m_bVoxelsValid = false;
    m_bMeshValid = false;
    m_fBandWidth = 0;
}

void MeshToSolid::SetParameters(const Parameters& p)
{
    if (bool(p.bFillHoles) != m_bFillHoles) {
        ClearSurfaces();
        InvalidateAll();
    } else if (p.nTargetGridResolution != m_nTargetGridResolution || !(p.fMinThickness == m_fMinThickness) ||
               p.fOffsetDistance > m_fOffsetDistance) {
        // A smaller offset lies inside the band already computed.
        InvalidateAll();
    } else if (p.nMeshResolution != m_nMeshResolution || p.fMinEdgeLengthFactor != m_fMinEdgeLengthFactor ||
               p.fOffsetDistance != m_fOffsetDistance) {
        InvalidateMesh();
    }
    m_bFillHoles = p.bFillHoles != 0;
    m_nTargetGridResolution = p.nTargetGridResolution;
    m_nMeshResolution = p.nMeshResolution;
    m_fOffsetDistance = p.fOffsetDistance;
    m_fMinThickness = p.fMinThickness;
    m_fMinEdgeLengthFactor = p.fMinEdgeLengthFactor;
}

void MeshToSolid::SetPartialBounds(const Box3f& bounds)
{
    m_bPartialBounds = true;
    m_PartialBounds = bounds;
}

void MeshToSolid::SetSmoothing(int nIterations, float fAlpha)
{
    m_nSmoothIterations = std::clamp(nIterations, 0, 999999);
    m_fSmoothAlpha = std::clamp(fAlpha, 0.0f, 1.0f);
    InvalidateAll();
}

void MeshToSolid::SetTargetTriangleCount(int nCount)
{
    m_nTargetTriCount = nCount;
    m_fTargetTriFraction = 0;
    InvalidateMesh();
}

void MeshToSolid::SetTargetTriangleFraction(float fFraction)
{
    m_fTargetTriFraction = fFraction;
    m_nTargetTriCount = 0;
    InvalidateMesh();
}

bool MeshToSolid::Compute()
{
    if (m_pSource == nullptr)
        return false;
    if (m_pWorking == nullptr && !PrepareSurface())
        return false;
    if (m_eSolidMode == Blocky)
        UpdateBlocky();
    else
        Update();
    return m_bMeshValid;
}

GSurface* MeshToSolid::GetResult(bool bTake)
{
    if (!m_bMeshValid)
        return nullptr;
    GSurface* pResult = m_pResult;
    if (bTake) {
        m_pResult = nullptr;
        m_bMeshValid = false;
    }
    return pResult;
}

bool MeshToSolid::PrepareSurface()
{
    m_vHoleLoops.clear();
    MeshUtils::FindBoundaryLoops(m_pSource->Mesh(), m_vHoleLoops);
    if (Cancelled(m_pProgress))
        return false;
    if (m_vHoleLoops.empty() || !m_bFillHoles) {
        m_pWorking = m_pSource;
    } else {
        m_pWorking = new GSurface(*m_pSource);
        SimpleHoleFiller filler;
        filler.SetMesh(&m_pWorking->Mesh());
        filler.m_bFastMode = true;
        SimpleHoleFiller::FillOptions options;
        options.bRefine = false;
        options.fDensity = 1.0f;
        options.nRefinePasses = 10;
        options.fSmoothStep = 0;
        options.bProjectToSurface = false;
        for (std::size_t i = 0; i < m_vHoleLoops.size(); ++i) {
            DebugPrintf("[MeshToSolid] filling hole %d of %d\n", int(i), int(m_vHoleLoops.size()));
            filler.FillHole(m_vHoleLoops[i], options);
            if (Cancelled(m_pProgress))
                return false;
        }
        m_pWorking->UpdateSpatialStructures(false, false, true);
    }
    Box3f box;
    m_pWorking->Mesh().GetBounds(box);
    if (m_bPartialBounds) {
        Box3f cut = box;
        bool ok = true;
        for (int a = 0; a < 3; ++a) {
            cut.Min[a] = std::max(box.Min[a], m_PartialBounds.Min[a]);
            cut.Max[a] = std::min(box.Max[a], m_PartialBounds.Max[a]);
            ok = ok && cut.Min[a] <= cut.Max[a];
        }
        lgASSERT(ok);
        if (ok) {
            float fMax = 0;
            for (int a = 0; a < 3; ++a)
                fMax = std::max(fMax, cut.Max[a] - cut.Min[a]);
            for (int a = 0; a < 3; ++a) {
                cut.Min[a] -= 1e-5f * fMax;
                cut.Max[a] += 1e-5f * fMax;
            }
            box = cut;
        }
    }
    m_Bounds = box;
    InvalidateAll();
    return true;
}

void MeshToSolid::GetVoxelGridParameters(float& fCellSize, float vOrigin[3], int vCounts[3],
                                         const int* pResolution) const
{
    Box3f box = m_Bounds;
    if (m_eSolidMode == Distance && m_fOffsetDistance > 0) {
        lgASSERT(m_bPartialBounds == false);
        for (int a = 0; a < 3; ++a) {
            box.Min[a] -= m_fOffsetDistance;
            box.Max[a] += m_fOffsetDistance;
        }
    }
    const int nResolution = pResolution ? *pResolution : m_nTargetGridResolution;
    if (nResolution <= 0) {
        DebugPrintf("WARNING: MeshToSolid::GenerateVoxelSolid: m_nTargetGridResolution is %d", nResolution);
        fCellSize = 0;
        for (int a = 0; a < 3; ++a) {
            vOrigin[a] = 0;
            vCounts[a] = 0;
        }
        return;
    }
    Vector3f origin;
    MeshRasterizer::ComputeGridParameters(box, nResolution, fCellSize, origin, vCounts, 5);
    for (int a = 0; a < 3; ++a)
        vOrigin[a] = origin[a];
}

void MeshToSolid::GetMeshCellSize(float& fSize, const int* pMeshResolution, const int* pGridResolution) const
{
    float h = 0, origin[3];
    int counts[3];
    GetVoxelGridParameters(h, origin, counts, pGridResolution);
    const float R = float(pMeshResolution ? *pMeshResolution : m_nMeshResolution);
    fSize = (float(counts[0]) * h / R + float(counts[1]) * h / R + float(counts[2]) * h / R) / 3.0f;
}

void MeshToSolid::GetStageRange(int nStage, double& fLow, double& fHigh) const
{
    if (nStage == 2 && m_eSolidMode == Occupancy)
        lgASSERT(false);
    const int index = nStage - 1;
    if (index < 0 || index >= 7 || m_eSolidMode < 0 || m_eSolidMode > 2) {
        lgASSERT(false);
        return;
    }
    const double* range = kStages[index].fRange[m_eSolidMode];
    if (range[0] < 0)
        return;
    fLow = range[0];
    fHigh = range[1];
}

void MeshToSolid::ReportStage(int nStage, const char* pText, bool bFlag)
{
    if (m_pProgress == nullptr)
        return;
    double fLow = -1, fHigh = -1;
    GetStageRange(nStage, fLow, fHigh);
    m_pProgress->BeginStage(nStage - 1, pText, fLow, fHigh, nStage, bFlag);
}

void MeshToSolid::BeginStage(int nStage, bool bFlag)
{
    if (m_pProgress == nullptr)
        return;
    ReportStage(nStage, kStages[nStage - 1].sText, bFlag);
    m_pProgress->SetProgress(1, 10, kStages[nStage - 1].sProgress);
}

void MeshToSolid::GenerateVoxelSolid()
{
    if (Cancelled(m_pProgress))
        return;
    BeginStage(1, true);
    float h = 0, origin[3];
    int counts[3];
    GetVoxelGridParameters(h, origin, counts, nullptr);
    if (h == 0) {
        // No grid: a grid of an earlier run must not pass for this one.
        m_Grid.Initialize(Vector3f(0, 0, 0), 1, 0, 0, 0);
        if (m_pProgress)
            m_pProgress->EndStage();
        return;
    }
    m_Grid.Initialize(Vector3f(origin[0], origin[1], origin[2]), h, counts[0], counts[1], counts[2]);
    m_nBandCells = std::clamp(m_nTargetGridResolution / std::max(m_nMeshResolution, 1) + 1, 2, 10);
    if (m_fOffsetDistance != 0 && std::fabs(m_fOffsetDistance) > float(m_nBandCells - 1) * h)
        m_nBandCells = int(std::ceil(std::fabs(m_fOffsetDistance) / h)) + 1;
    MeshRasterizer rasterizer(m_pWorking, &m_Bounds, m_bPartialBounds);
    if (m_pProgress)
        rasterizer.SetProgressMonitor(m_pProgress);
    MeshRasterizer::RasterizeOptions options;
    options.bComputeDistanceField = m_eSolidMode == Distance;
    options.fInsideValue = m_fInsideValue;
    options.fOutsideValue = m_fOutsideValue;
    options.nBandWidth = m_nBandCells;
    options.bRobustInsideTest = !m_bFillHoles;
    m_pWorking->Octree().EnsureBuilt();
    rasterizer.RasterizeVolume_RayCast(m_Grid, options);
    if (m_pProgress)
        m_pProgress->EndStage();
    m_fBandWidth = float(m_nBandCells - 1) * h;
}

void MeshToSolid::SmoothGrid()
{
    BeginStage(3, false);
    VoxelGridSmoother smoother;
    smoother.m_pSource = &m_Grid;
    for (int i = 0; i < m_nSmoothIterations; ++i)
        smoother.Pass(m_fSmoothAlpha);
}

void MeshToSolid::Update()
{
    if (!m_bVoxelsValid) {
        GenerateVoxelSolid();
        // Nothing voxelised (no grid resolution): there is no solid to
        // mesh, and the run must not report one.
        if (m_Grid.m_vValues.empty())
            return;
        if (m_fMinThickness > 0 && m_eSolidMode == Distance)
            ThickenThinRegions();
        if (m_nSmoothIterations > 0)
            SmoothGrid();
        if (!Cancelled(m_pProgress))
            m_bVoxelsValid = true;
    }
    if (m_bVoxelsValid && !m_bMeshValid) {
        CreateMesh();
        if (m_fMinEdgeLengthFactor > 0 || m_nTargetTriCount != 0 || m_fTargetTriFraction > 0)
            ReduceMesh();
        if (Cancelled(m_pProgress))
            return;
        MeshUtils::EstimateNormals(m_pResult->Mesh(), 1, false, nullptr);
        if (!Cancelled(m_pProgress))
            m_bMeshValid = true;
    }
}

void MeshToSolid::UpdateBlocky()
{
    if (!m_bVoxelsValid) {
        GenerateVoxelSolid();
        if (m_Grid.m_vValues.empty())
            return;
        if (!Cancelled(m_pProgress))
            m_bVoxelsValid = true;
    }
    if (m_bVoxelsValid && !m_bMeshValid) {
        delete m_pResult;
        m_pResult = new GSurface(new VFTriangleMesh, nullptr, true);
        m_Grid.ExtractBlockyMesh([](float a, float b) { return a < 0 && b > 0; }, m_pResult->Mesh());
        m_bMeshValid = true;
    }
}

void MeshToSolid::CreateMesh()
{
    BeginStage(4, false);
    delete m_pResult;
    m_pResult = new GSurface(new VFTriangleMesh, nullptr, true);
    M2SGridImplicit implicit;
    implicit.m_pGrid = &m_Grid;
    implicit.m_fIsoValue = m_fOffsetDistance;
    M2SGridImplicit::AddSeedPoints(implicit, *m_pWorking, m_eSolidMode == Distance ? m_fOffsetDistance : 0.0f,
                                   m_bPartialBounds ? &m_Bounds : nullptr);
    ImplicitPolygonizer polygonizer;
    polygonizer.SetProgressMonitor(m_pProgress);
    polygonizer.SetFunction(&implicit);
    polygonizer.SetMesh(&m_pResult->Mesh());
    Box3f box = m_Bounds;
    if (!m_bPartialBounds)
        for (int a = 0; a < 3; ++a) {
            box.Min[a] = m_Grid.m_vOrigin[a];
            const int n = a == 0 ? m_Grid.m_nX : a == 1 ? m_Grid.m_nY : m_Grid.m_nZ;
            box.Max[a] = m_Grid.m_vOrigin[a] + float(n) * m_Grid.m_fCellSize;
        }
    if (polygonizer.Initialize(box, m_nMeshResolution))
        polygonizer.Polygonize(true, true);
    // Outward facing triangles and normals.
    m_pResult->Mesh().ReverseOrientation(true);
    m_pResult->UpdateSpatialStructures(false, false, true);
}

void MeshToSolid::ReduceMesh()
{
    BeginStage(5, false);
    MeshReducer reducer;
    reducer.SetMesh(&m_pResult->Mesh());
    reducer.SetPreserveBoundaries(true);
    if (m_fMinEdgeLengthFactor > 0) {
        const float h = m_Grid.m_fCellSize, R = float(m_nMeshResolution);
        const float fLength = m_fMinEdgeLengthFactor *
                              (float(m_Grid.m_nX) * h / R + float(m_Grid.m_nY) * h / R + float(m_Grid.m_nZ) * h / R) /
                              3.0f;
        reducer.ReduceToMinEdgeLength(fLength, m_pProgress);
    }
    unsigned nTarget = 0;
    if (m_nTargetTriCount != 0)
        nTarget = unsigned(m_nTargetTriCount);
    else if (m_fTargetTriFraction > 0)
        nTarget = unsigned(float(m_pResult->Mesh().GetTriangleCount()) * m_fTargetTriFraction);
    if (nTarget > 0)
        reducer.ReduceToTriangleCount(nTarget, m_pProgress);
    m_pResult->UpdateSpatialStructures(false, false, true);
}

} // namespace gsk
