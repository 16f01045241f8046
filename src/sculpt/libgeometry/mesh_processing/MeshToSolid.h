#pragma once
// Turns a surface into a closed solid: optionally fills its holes, voxelises
// it (signed distance band, occupancy or blocky cells), optionally thickens
// thin regions and smooths the grid, meshes the iso-surface at the offset
// distance and reduces the result. Parameter changes invalidate only the
// stages they affect; Compute reruns what is stale.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh_processing/VoxelGrid.h"

#include <cstdint>
#include <vector>

namespace gsk {

class GSurface;
class ProgressMonitor;

class MeshToSolid
{
public:
    enum SolidMode : int { Distance = 0, Occupancy = 1, Blocky = 2 };

    // Copied in and out as one block in this order.
    struct Parameters
    {
        std::int32_t bFillHoles = 1;
        std::int32_t nTargetGridResolution = 128;
        std::int32_t nMeshResolution = 128;
        float fOffsetDistance = 0;
        float fMinThickness = 0;
        float fMinEdgeLengthFactor = 0;
    };

    MeshToSolid();
    ~MeshToSolid();
    MeshToSolid(const MeshToSolid&) = delete;
    MeshToSolid& operator=(const MeshToSolid&) = delete;

    // Drops the owned working copy, the held result and the hole loops.
    void SetSurface(GSurface* pSource);
    void SetProgressMonitor(ProgressMonitor* pMonitor);
    void SetSolidMode(int eMode);
    void SetParameters(const Parameters& parameters);
    void SetPartialBounds(const Box3f& bounds);
    // Iterations clamped to [0, 999999], alpha to [0, 1].
    void SetSmoothing(int nIterations, float fAlpha);
    void SetTargetTriangleCount(int nCount);
    void SetTargetTriangleFraction(float fFraction);
    void InvalidateMesh();
    void InvalidateAll();
    void ClearSurfaces();

    // True when a valid result exists.
    bool Compute();
    // Null while the mesh is not valid; with bTake the caller owns it.
    GSurface* GetResult(bool bTake);
    // Grid geometry for the current bounds; a null resolution means the
    // stored one ("WARNING: MeshToSolid::GenerateVoxelSolid:
    // m_nTargetGridResolution is %d" and cell size 0 for one of 0 or less).
    void GetVoxelGridParameters(float& fCellSize, float vOrigin[3], int vCounts[3], const int* pResolution) const;
    void GetMeshCellSize(float& fSize, const int* pMeshResolution, const int* pGridResolution) const;
    int GetNumStages() const { return 7; }
    void GetStageRange(int nStage, double& fLow, double& fHigh) const;
    void ReportStage(int nStage, const char* pText, bool bFlag);

    // ---- stages ----
    bool PrepareSurface();
    void GenerateVoxelSolid();
    void ThickenThinRegions();
    void SmoothGrid();
    void CreateMesh();
    void ReduceMesh();
    // Voxels then mesh, each only when stale (the blocky form for Blocky).
    void Update();
    void UpdateBlocky();
    // ReportStage with the stage's own text, then progress 1 of 10.
    void BeginStage(int nStage, bool bFlag);

    ProgressMonitor* m_pProgress = nullptr;
    GSurface* m_pSource = nullptr;
    std::vector<std::vector<unsigned>> m_vHoleLoops;
    // The source itself, or an owned hole-filled copy.
    GSurface* m_pWorking = nullptr;
    Box3f m_Bounds;
    bool m_bPartialBounds = false;
    Box3f m_PartialBounds;
    int m_eSolidMode = Distance;
    VoxelGrid<float, float> m_Grid;
    bool m_bVoxelsValid = false;
    GSurface* m_pResult = nullptr;
    bool m_bMeshValid = false;
    float m_fInsideValue = -1.0f;
    float m_fOutsideValue = 1.0f;
    float m_fBandWidth = 0;
    int m_nBandCells = 0;
    int m_nSmoothIterations = 0;
    float m_fSmoothAlpha = 0.5f;
    int m_nTargetTriCount = 0;
    float m_fTargetTriFraction = 0;
    bool m_bFillHoles = true;
    int m_nTargetGridResolution = 128;
    int m_nMeshResolution = 128;
    float m_fOffsetDistance = 0;
    float m_fMinThickness = 0;
    float m_fMinEdgeLengthFactor = 0;
};

// rand() / 32767 * 2 - 1 from the C generator, seeded first when the seed
// is positive.
float RandomSigned(unsigned nSeed);

} // namespace gsk
