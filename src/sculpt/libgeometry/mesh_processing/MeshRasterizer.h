#pragma once
// Rasterizes a closed surface into a voxel grid: cells whose centres lie
// inside are marked by casting rays along +X through each grid row and
// pairing the hits as entry and exit, and, when asked, a band of cells
// around the surface gets signed distances to it. The surface (its mesh and
// octree) is read only; the grid is the caller's, sized before the call.

#include "sculpt/libgeometry/base/ISimpleBlockJob.h"
#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh_processing/VoxelGrid.h"

#include <cstdint>
#include <vector>

namespace gsk {

class GSurface;
class IMeshOctree;
class ProgressMonitor;
class VFTriangleMesh;
struct RayHitEntry;

// Pairs a row's sorted hits (with their facing values: negative entering,
// positive leaving) into entry/exit spans. The nested form follows the
// depth, so nested shells give one span, and reruns once from the depth it
// ended below zero when the ray started inside; the flat form is the row
// job's, where a stray exit after the last span extends it.
void BuildHitPairSeqNested(const std::vector<RayHitEntry>& vHits, const std::vector<float>& vFacing,
                           std::vector<RayHitEntry>& vHitPairSeq, int nStartInside);
void BuildHitPairSeq(const std::vector<RayHitEntry>& vHits, const std::vector<float>& vFacing,
                     std::vector<RayHitEntry>& vHitPairSeq);

class MeshRasterizer
{
public:
    struct RasterizeOptions
    {
        bool bComputeDistanceField = false;
        float fInsideValue = -1.0f;
        float fOutsideValue = 1.0f;
        // Half-width in cells of the distance band.
        std::int32_t nBandWidth = 0;
        // Five-ray inside test for distance signs instead of one ray.
        bool bRobustInsideTest = false;
    };

    struct SurfaceVoxel
    {
        std::int32_t x, y, z;
    };

    // In partial mode the bounds are required ("pBounds"); without bounds
    // the mesh's bounding box is used.
    MeshRasterizer(GSurface* pSurface, const Box3f* pBounds, bool bPartial);

    void SetProgressMonitor(ProgressMonitor* pMonitor) { m_pProgress = pMonitor; }
    // Cell size = largest box side / resolution; origin = box minimum less
    // nPadCells cells; counts = 2 pad + trunc(extent / cell) + 1 per axis.
    static void ComputeGridParameters(const Box3f& box, int nResolution, float& fCellSize, Vector3f& vOrigin,
                                      int vCounts[3], int nPadCells);
    void ComputeGridParameters(int nResolution, float& fCellSize, Vector3f& vOrigin, int vCounts[3],
                               int nPadCells) const;

    void RasterizeVolume_RayCast(VoxelGrid<float, float>& grid, const RasterizeOptions& options);
    void RasterizeVolume_TriangleBoxes(VoxelGrid<float, float>& grid, const RasterizeOptions& options);
    void RaycastSolidRasterize(VoxelGrid<float, float>& grid, const RasterizeOptions& options);
    void ComputeThinBand_AllCells(VoxelGrid<float, float>& grid, const RasterizeOptions& options);
    void ComputeThinBand_VoxelList(VoxelGrid<float, float>& grid, const RasterizeOptions& options,
                                   const std::vector<SurfaceVoxel>& vVoxels);
    // Progress callback of the job runs; false cancels.
    bool ReportJobProgress(std::uint32_t nDone, std::uint32_t nTotal);

    GSurface* m_pSurface;
    Box3f m_bounds;
    Box3f m_surfaceBounds;
    bool m_bPartialBounds;
    ProgressMonitor* m_pProgress = nullptr;
};

// Block i: the distance band around surface voxel i.
class MR_ThinBand_Job : public ISimpleBlockJob
{
public:
    MR_ThinBand_Job(GSurface* pSurface, VoxelGrid<float, float>* pGrid,
                    const MeshRasterizer::RasterizeOptions& options,
                    const std::vector<MeshRasterizer::SurfaceVoxel>* pVoxels);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    GSurface* m_pSurface;
    VoxelGrid<float, float>* m_pGrid;
    MeshRasterizer::RasterizeOptions m_Options;
    const std::vector<MeshRasterizer::SurfaceVoxel>* m_pVoxels;
};

// Block r: the solid fill of grid row r (ny * nz rows).
class MeshRasterizer_RCRasterizeJob : public ISimpleBlockJob
{
public:
    MeshRasterizer_RCRasterizeJob(const VFTriangleMesh* pMesh, IMeshOctree* pOctree, VoxelGrid<float, float>* pGrid,
                                  float fInsideValue);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    const VFTriangleMesh* m_pMesh;
    IMeshOctree* m_pOctree;
    VoxelGrid<float, float>* m_pGrid;
    float m_fOriginX;
    float m_fInsideValue;
    int m_nX, m_nY, m_nZ;
    float m_fCellSize;
};

} // namespace gsk
