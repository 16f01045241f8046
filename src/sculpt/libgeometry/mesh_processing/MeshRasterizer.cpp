// Solid rasterization by axis rays with nested entry/exit pairing, and the
// signed-distance band around the surface cells.

#include "sculpt/libgeometry/mesh_processing/MeshRasterizer.h"

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"

#include "platform/wildmagic4/Wm4/Wm4DistVector3Triangle3.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshRasterizer";

using Grid = VoxelGrid<float, float>;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::size_t CellIndex(const Grid& g, int x, int y, int z)
{
    return std::size_t(x) + std::size_t(g.m_nX) * (std::size_t(y) + std::size_t(g.m_nY) * std::size_t(z));
}

Vector3f CellCentre(const Grid& g, int x, int y, int z)
{
    const float cs = g.m_fCellSize;
    return Vector3f(g.m_vOrigin.X() + (float(x) + 0.5f) * cs, g.m_vOrigin.Y() + (float(y) + 0.5f) * cs,
                    g.m_vOrigin.Z() + (float(z) + 0.5f) * cs);
}

// Hit b, just before hit a, is the same crossing seen through a shared edge
// or vertex of two triangles facing the same way.
bool IsDuplicateHit(const RayHitEntry& a, float fa, const RayHitEntry& b, float fb)
{
    const bool close = double(std::abs(a.x - b.x)) <= 1e-6 && double(std::abs(a.y - b.y)) <= 1e-6 &&
                       double(std::abs(a.z - b.z)) <= 1e-6;
    const bool opposite = (fa > 0 && fb < 0) || (fa < 0 && fb > 0);
    return close && !opposite && std::abs(fa) >= 1e-6f && std::abs(fb) >= 1e-6f;
}

bool SkipHit(const std::vector<RayHitEntry>& hits, const std::vector<float>& facing, std::size_t i)
{
    return i > 0 && IsDuplicateHit(hits[i], facing[i], hits[i - 1], facing[i - 1]);
}

// The row's hits along +x from its start point, and their facing values
// (the x component of each hit triangle's unit normal).
void RowHits(const VFTriangleMesh& mesh, IMeshOctree& octree, const Vector3f& start, std::vector<RayHitEntry>& hits,
             std::vector<float>& facing)
{
    hits.clear();
    facing.clear();
    octree.FindAllAxisHitTriangles(start, 0, hits, true);
    for (const RayHitEntry& h : hits)
        facing.push_back(mesh.GetTriNormal(h.nID).X());
}

// Every cell from the entry's to the exit's cell in the entry's row.
void FillSpans(Grid& g, const std::vector<RayHitEntry>& pairs, float fValue)
{
    const float cs = g.m_fCellSize;
    for (std::size_t p = 0; p + 1 < pairs.size(); p += 2) {
        const RayHitEntry &in = pairs[p], &out = pairs[p + 1];
        const int x0 = int(std::floor((in.x - g.m_vOrigin.X()) / cs));
        const int y = int(std::floor((in.y - g.m_vOrigin.Y()) / cs));
        const int z = int(std::floor((in.z - g.m_vOrigin.Z()) / cs));
        const int x1 = int(std::floor((out.x - g.m_vOrigin.X()) / cs));
        if (y < 0 || y >= g.m_nY || z < 0 || z >= g.m_nZ)
            continue;
        for (int x = std::max(0, x0); x <= x1 && x < g.m_nX; ++x)
            g.m_vValues[CellIndex(g, x, y, z)] = fValue;
    }
}

// The signed distance of every not-yet-computed cell in the cube of half
// width nBandWidth around a surface voxel.
void ComputeBandAroundVoxel(GSurface& surface, Grid& g, const MeshRasterizer::RasterizeOptions& o, int vx, int vy,
                            int vz)
{
    const int w = o.nBandWidth;
    const float sign = o.fInsideValue < 0 ? -1.0f : 1.0f;
    IMeshOctree& octree = surface.Octree();
    for (int z = std::max(0, vz - w); z <= std::min(g.m_nZ - 1, vz + w); ++z)
        for (int y = std::max(0, vy - w); y <= std::min(g.m_nY - 1, vy + w); ++y)
            for (int x = std::max(0, vx - w); x <= std::min(g.m_nX - 1, vx + w); ++x) {
                float& value = g.m_vValues[CellIndex(g, x, y, z)];
                if (!(value == o.fInsideValue || value == o.fOutsideValue || value == 0.0f))
                    continue;
                const Vector3f c = CellCentre(g, x, y, z);
                Vector3f nearest;
                unsigned tID = IMesh::InvalidID;
                if (!octree.FindNearestTriangle(c, nearest, tID))
                    continue;
                const double dx = double(c.X()) - nearest.X(), dy = double(c.Y()) - nearest.Y(),
                             dz = double(c.Z()) - nearest.Z();
                const float d = float(std::sqrt(dx * dx + dy * dy + dz * dz));
                const bool inside = o.bRobustInsideTest ? octree.IsInside(c, 5, 2) : octree.IsInside(c, 1, 3);
                value = inside ? d * sign : -d * sign;
            }
}

class MR_ThinBand_Data : public IBlockData
{
};

class MR_RCRasterizeJob_Data : public IBlockData
{
public:
    std::vector<RayHitEntry> vHits;
    std::vector<float> vFacing;
    std::vector<RayHitEntry> vHitPairSeq;
};
} // namespace

// ---- pairing ---------------------------------------------------------------

void BuildHitPairSeqNested(const std::vector<RayHitEntry>& vHits, const std::vector<float>& vFacing,
                           std::vector<RayHitEntry>& vHitPairSeq, int nStartInside)
{
    vHitPairSeq.clear();
    if (vHits.size() < 2)
        return;
    int depth = nStartInside;
    int pending = -1;
    bool firstChange = true;
    for (std::size_t i = 0; i < vHits.size(); ++i) {
        if (SkipHit(vHits, vFacing, i))
            continue;
        const float f = vFacing[i];
        if (std::abs(f) <= 1e-6f)
            continue;
        const int before = depth;
        depth += f > 1e-6f ? -1 : 1;
        const bool first = firstChange;
        firstChange = false;
        if (before > 0) {
            if (depth == 0) {
                // An exit closing the level the ray started in has no entry:
                // the span is the exit's own cell.
                vHitPairSeq.push_back(pending >= 0 ? vHits[std::size_t(pending)] : vHits[i]);
                vHitPairSeq.push_back(vHits[i]);
                pending = -1;
            } else if (depth > 0 && first) {
                lgASSERT(nStartInside > 0);
                pending = int(i);
            }
        } else if (depth == 1) {
            pending = int(i);
        }
    }
    const int last = int(vHits.size()) - 1;
    if (depth > 0 && pending >= 0 && pending != last) {
        vHitPairSeq.push_back(vHits[std::size_t(pending)]);
        vHitPairSeq.push_back(vHits[std::size_t(last)]);
    }
    if (depth < 0) // the ray started inside: once more from the depth it had
        BuildHitPairSeqNested(vHits, vFacing, vHitPairSeq, -depth);
}

void BuildHitPairSeq(const std::vector<RayHitEntry>& vHits, const std::vector<float>& vFacing,
                     std::vector<RayHitEntry>& vHitPairSeq)
{
    vHitPairSeq.clear();
    if (vHits.size() < 2)
        return;
    bool inside = false;
    int depth = 0, stray = 0;
    std::size_t pending = 0;
    for (std::size_t i = 0; i < vHits.size(); ++i) {
        if (SkipHit(vHits, vFacing, i))
            continue;
        const float f = vFacing[i];
        if (inside) {
            if (f > 0) {
                if (--depth == 0) {
                    vHitPairSeq.push_back(vHits[pending]);
                    vHitPairSeq.push_back(vHits[i]);
                    inside = false;
                    stray = 0;
                }
            } else {
                ++depth;
            }
        } else if (f < 0) {
            pending = i;
            inside = true;
            depth = 1;
            stray = 0;
        } else {
            ++stray;
        }
    }
    const std::size_t last = vHits.size() - 1;
    if (inside && pending != last) {
        vHitPairSeq.push_back(vHits[pending]);
        vHitPairSeq.push_back(vHits[last]);
    } else if (!inside && stray > 0 && !vHitPairSeq.empty()) {
        vHitPairSeq.back() = vHits[last];
    }
}

// ---- rasterizer ------------------------------------------------------------

MeshRasterizer::MeshRasterizer(GSurface* pSurface, const Box3f* pBounds, bool bPartial)
    : m_pSurface(pSurface), m_bPartialBounds(bPartial)
{
    if (bPartial) {
        lgASSERT(pBounds);
        if (pBounds)
            m_bounds = *pBounds;
        else
            pSurface->Mesh().GetBounds(m_bounds);
        m_surfaceBounds = pSurface->Octree().GetRootBounds(); // builds the octree
    } else {
        if (pBounds)
            m_bounds = *pBounds;
        else
            pSurface->Mesh().GetBounds(m_bounds);
        m_surfaceBounds = m_bounds;
    }
}

void MeshRasterizer::ComputeGridParameters(const Box3f& box, int nResolution, float& fCellSize, Vector3f& vOrigin,
                                           int vCounts[3], int nPadCells)
{
    float extent[3], largest = 0;
    for (int i = 0; i < 3; ++i) {
        extent[i] = box.Max[i] - box.Min[i];
        largest = std::max(largest, extent[i]);
    }
    fCellSize = largest / float(nResolution);
    vOrigin = Vector3f(box.Min[0], box.Min[1], box.Min[2]);
    if (nPadCells > 0)
        vOrigin -= Vector3f(1, 1, 1) * (float(nPadCells) * fCellSize);
    for (int i = 0; i < 3; ++i)
        vCounts[i] = 2 * nPadCells + 1 + int(extent[i] / fCellSize);
}

void MeshRasterizer::ComputeGridParameters(int nResolution, float& fCellSize, Vector3f& vOrigin, int vCounts[3],
                                           int nPadCells) const
{
    ComputeGridParameters(m_bounds, nResolution, fCellSize, vOrigin, vCounts, nPadCells);
}

void MeshRasterizer::RaycastSolidRasterize(VoxelGrid<float, float>& grid, const RasterizeOptions& options)
{
    const VFTriangleMesh& mesh = m_pSurface->Mesh();
    IMeshOctree& octree = m_pSurface->Octree();
    const float cs = grid.m_fCellSize;
    const float x0 = m_bPartialBounds ? m_surfaceBounds.Min[0] : grid.m_vOrigin.X();
    const int nRows = grid.m_nY * grid.m_nZ;
    std::vector<RayHitEntry> hits, pairs;
    std::vector<float> facing;
    for (int z = 0; z < grid.m_nZ; ++z)
        for (int y = 0; y < grid.m_nY; ++y) {
            const int r = z * grid.m_nY + y;
            if (r % 1000 == 0 && m_pProgress) {
                m_pProgress->IsCancelled();
                m_pProgress->SetProgress(r, nRows);
            }
            const Vector3f start(x0 - 100 * cs, grid.m_vOrigin.Y() + (float(y) + 0.5f) * cs,
                                 grid.m_vOrigin.Z() + (float(z) + 0.5f) * cs);
            RowHits(mesh, octree, start, hits, facing);
            BuildHitPairSeqNested(hits, facing, pairs, 0);
            lgASSERT(pairs.size() % 2 == 0);
            FillSpans(grid, pairs, options.fInsideValue);
        }
}

void MeshRasterizer::RasterizeVolume_RayCast(VoxelGrid<float, float>& grid, const RasterizeOptions& options)
{
    if (m_pProgress) {
        m_pProgress->SetNumSubStages(options.bComputeDistanceField ? 2 : 1);
        m_pProgress->BeginStage(0, "Generate voxel grid", -1.0, -1.0, 0, false);
    }
    std::fill(grid.m_vValues.begin(), grid.m_vValues.end(), options.fOutsideValue);
    Clock::time_point start = Clock::now();
    RaycastSolidRasterize(grid, options);
    DebugPrintf("[MeshRasterizer::RaycastSolidRasterize] took %f\n", SecondsSince(start));
    if (!options.bComputeDistanceField)
        return;
    if (m_pProgress)
        m_pProgress->BeginStage(1, "Generate distance field", -1.0, -1.0, 0, false);

    start = Clock::now();
    std::vector<SurfaceVoxel> voxels;
    const float outside = options.fOutsideValue;
    for (int z = 1; z < grid.m_nZ - 1; ++z)
        for (int y = 1; y < grid.m_nY - 1; ++y)
            for (int x = 1; x < grid.m_nX - 1; ++x) {
                const float v = grid.m_vValues[CellIndex(grid, x, y, z)];
                if (v == outside)
                    continue;
                const float n[6] = {grid.m_vValues[CellIndex(grid, x - 1, y, z)],
                                    grid.m_vValues[CellIndex(grid, x + 1, y, z)],
                                    grid.m_vValues[CellIndex(grid, x, y - 1, z)],
                                    grid.m_vValues[CellIndex(grid, x, y + 1, z)],
                                    grid.m_vValues[CellIndex(grid, x, y, z - 1)],
                                    grid.m_vValues[CellIndex(grid, x, y, z + 1)]};
                if (std::any_of(n, n + 6, [v](float m) { return v * m < 0; }))
                    voxels.push_back({x, y, z});
            }
    DebugPrintf("[MeshRasterizer::RasterizeVolume_RayCast] find surface voxels took %f\n", SecondsSince(start));

    start = Clock::now();
    MR_ThinBand_Job job(m_pSurface, &grid, options, &voxels);
    if (m_pProgress) {
        m_pProgress->SetStatusText("Distances...");
        const JobProgressCallback progress = [this](std::uint32_t d, std::uint32_t t) {
            return ReportJobProgress(d, t);
        };
        ParallelManager::ExecuteJobs(&job, &progress);
    } else {
        ParallelManager::ExecuteJobs(&job);
    }
    DebugPrintf("[MeshRasterizer::RasterizeVolume_RayCast] compute thin band took %f\n", SecondsSince(start));
}

void MeshRasterizer::RasterizeVolume_TriangleBoxes(VoxelGrid<float, float>& grid, const RasterizeOptions& options)
{
    std::fill(grid.m_vValues.begin(), grid.m_vValues.end(), options.fOutsideValue);
    const VFTriangleMesh& mesh = m_pSurface->Mesh();
    IMeshOctree& octree = m_pSurface->Octree();

    Clock::time_point start = Clock::now();
    octree.GetRootBounds(); // builds the octree before the workers read it
    MeshRasterizer_RCRasterizeJob rows(&mesh, &octree, &grid, options.fInsideValue);
    if (m_pProgress) {
        m_pProgress->SetStatusText("Rasterize...");
        const JobProgressCallback progress = [this](std::uint32_t d, std::uint32_t t) {
            return ReportJobProgress(d, t);
        };
        ParallelManager::ExecuteJobs(&rows, &progress);
    } else {
        ParallelManager::ExecuteJobs(&rows);
    }
    DebugPrintf("[MeshRasterizer::RaycastSolidRasterize] took %f\n", SecondsSince(start));

    start = Clock::now();
    const float cs = grid.m_fCellSize;
    const int w = options.nBandWidth;
    const int counts[3] = {grid.m_nX, grid.m_nY, grid.m_nZ};
    for (unsigned t : mesh.Triangles()) {
        Vector3f v[3];
        mesh.GetTriVertices(t, v);
        Vector3d p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = Vector3d(v[k].X(), v[k].Y(), v[k].Z());
        Vector3d normal = (p[1] - p[0]).Cross(p[2] - p[0]);
        normal.Normalize();
        if (std::abs(normal.SquaredLength() - 1) > 1e-4)
            continue; // degenerate
        int lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            const float bmin = std::min({v[0][a], v[1][a], v[2][a]}), bmax = std::max({v[0][a], v[1][a], v[2][a]});
            lo[a] = std::max(0, int(std::floor((bmin - grid.m_vOrigin[a]) / cs)) - w);
            hi[a] = std::min(counts[a] - 1, int(std::floor((bmax - grid.m_vOrigin[a]) / cs)) + w);
        }
        const Wm4::Triangle3<float> tri(v[0], v[1], v[2]);
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int x = lo[0]; x <= hi[0]; ++x) {
                    float& D = grid.m_vValues[CellIndex(grid, x, y, z)];
                    const Vector3f c = CellCentre(grid, x, y, z);
                    Wm4::DistVector3Triangle3<float> dist(c, tri);
                    float H = dist.Get();
                    const Vector3f closest = dist.GetClosestPoint1();
                    const double behind = double(c.X() - closest.X()) * normal.X() +
                                          double(c.Y() - closest.Y()) * normal.Y() +
                                          double(c.Z() - closest.Z()) * normal.Z();
                    if ((H < cs && behind < 0) || (H >= cs && D < 0))
                        H = -H;
                    if (std::abs(H) < std::abs(D))
                        D = H;
                }
    }
    DebugPrintf("[MeshRasterizer::RasterizeVolume_TriangleBoxes] triangle distances took %f\n", SecondsSince(start));
}

void MeshRasterizer::ComputeThinBand_AllCells(VoxelGrid<float, float>& grid, const RasterizeOptions& options)
{
    const int nTotal = grid.m_nX * grid.m_nY * grid.m_nZ;
    int n = 0;
    for (int z = 0; z < grid.m_nZ; ++z)
        for (int y = 0; y < grid.m_nY; ++y)
            for (int x = 0; x < grid.m_nX; ++x, ++n) {
                if (n % 1000 == 0 && m_pProgress) {
                    m_pProgress->IsCancelled();
                    m_pProgress->SetProgress(n, nTotal);
                }
                ComputeBandAroundVoxel(*m_pSurface, grid, options, x, y, z);
            }
}

void MeshRasterizer::ComputeThinBand_VoxelList(VoxelGrid<float, float>& grid, const RasterizeOptions& options,
                                               const std::vector<SurfaceVoxel>& vVoxels)
{
    for (std::size_t i = 0; i < vVoxels.size(); ++i) {
        if (i % 1000 == 0 && m_pProgress) {
            m_pProgress->IsCancelled();
            m_pProgress->SetProgress(int(i), int(vVoxels.size()));
        }
        ComputeBandAroundVoxel(*m_pSurface, grid, options, vVoxels[i].x, vVoxels[i].y, vVoxels[i].z);
    }
}

bool MeshRasterizer::ReportJobProgress(std::uint32_t nDone, std::uint32_t nTotal)
{
    if (!m_pProgress)
        return true;
    const bool bCancelled = m_pProgress->IsCancelled();
    m_pProgress->SetProgress(int(nDone), int(nTotal));
    return !bCancelled;
}

// ---- block jobs --------------------------------------------------------------

MR_ThinBand_Job::MR_ThinBand_Job(GSurface* pSurface, VoxelGrid<float, float>* pGrid,
                                 const MeshRasterizer::RasterizeOptions& options,
                                 const std::vector<MeshRasterizer::SurfaceVoxel>* pVoxels)
    : m_pSurface(pSurface), m_pGrid(pGrid), m_Options(options), m_pVoxels(pVoxels)
{
}

std::uint32_t MR_ThinBand_Job::GetNumBlocks()
{
    return std::uint32_t(m_pVoxels->size());
}

IBlockDataPtr MR_ThinBand_Job::CreateBlockData()
{
    return std::make_shared<MR_ThinBand_Data>();
}

void MR_ThinBand_Job::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    const MeshRasterizer::SurfaceVoxel& v = (*m_pVoxels)[nIndex];
    ComputeBandAroundVoxel(*m_pSurface, *m_pGrid, m_Options, v.x, v.y, v.z);
}

MeshRasterizer_RCRasterizeJob::MeshRasterizer_RCRasterizeJob(const VFTriangleMesh* pMesh, IMeshOctree* pOctree,
                                                             VoxelGrid<float, float>* pGrid, float fInsideValue)
    : m_pMesh(pMesh), m_pOctree(pOctree), m_pGrid(pGrid), m_fOriginX(pGrid->m_vOrigin.X()),
      m_fInsideValue(fInsideValue), m_nX(pGrid->m_nX), m_nY(pGrid->m_nY), m_nZ(pGrid->m_nZ),
      m_fCellSize(pGrid->m_fCellSize)
{
}

std::uint32_t MeshRasterizer_RCRasterizeJob::GetNumBlocks()
{
    return std::uint32_t(m_nY) * std::uint32_t(m_nZ);
}

IBlockDataPtr MeshRasterizer_RCRasterizeJob::CreateBlockData()
{
    return std::make_shared<MR_RCRasterizeJob_Data>();
}

void MeshRasterizer_RCRasterizeJob::ProcessBlock(IBlockData* pData, std::uint32_t nIndex)
{
    auto& data = *static_cast<MR_RCRasterizeJob_Data*>(pData);
    const int z = int(nIndex) / m_nY, y = int(nIndex) % m_nY;
    const float cs = m_fCellSize;
    const Vector3f start(m_fOriginX - 100 * cs, m_pGrid->m_vOrigin.Y() + (float(y) + 0.5f) * cs,
                         m_pGrid->m_vOrigin.Z() + (float(z) + 0.5f) * cs);
    RowHits(*m_pMesh, *m_pOctree, start, data.vHits, data.vFacing);
    BuildHitPairSeq(data.vHits, data.vFacing, data.vHitPairSeq);
    lgASSERT(data.vHitPairSeq.size() % 2 == 0);
    FillSpans(*m_pGrid, data.vHitPairSeq, m_fInsideValue);
}

} // namespace gsk
