#pragma once
// The block jobs behind ParallelUtils and the sub-mesh copy. None owns the
// mesh, target or lists it points to. Items are vertex IDs (0 to the mesh's
// vertex ID bound), list entries or region entries, as each job says.

#include "sculpt/libgeometry/base/ISimpleBlockJob.h"
#include "sculpt/libgeometry/base/VectorTypes.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace gsk {

class IDMap;
class IMeshSpatialDS;
class ISpatialTargetQuery;
class MeshMaterialSurfaceFunction;
class VFTriangleMesh;

// Item v: the area-weighted normal of vertex v, when v is a vertex.
class ParallelUtils_EstimateNormalsJob : public ISimpleBlockJob
{
public:
    explicit ParallelUtils_EstimateNormalsJob(VFTriangleMesh* pMesh);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    VFTriangleMesh* m_pMesh;
};

// Item i: the same for entry i of the vertex list.
class ParallelUtils_EstimateNormalsSubsetJob : public ISimpleBlockJob
{
public:
    ParallelUtils_EstimateNormalsSubsetJob(VFTriangleMesh* pMesh, const std::vector<unsigned>* pVertices);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    VFTriangleMesh* m_pMesh;
    const std::vector<unsigned>* m_pVertices;
};

// Item i claims region entry i (label -1 -> i by compare-and-swap) and
// floods over edge neighbours inside the region, noting the other seeds it
// meets; GetComponents joins the touching seeds into components.
class ParallelUtils_FindConnectedComponentsJob : public ISimpleBlockJob
{
public:
    ParallelUtils_FindConnectedComponentsJob(const VFTriangleMesh* pMesh, const std::set<unsigned>& roi);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;
    // One triangle list per component, ascending, components ordered by
    // their smallest triangle ID; the output is resized to the count.
    virtual void GetComponents(std::vector<std::vector<unsigned>>& vComponents);

    const VFTriangleMesh* m_pMesh;
    std::vector<unsigned> m_vROI;
    std::vector<std::atomic<std::int32_t>> m_vLabels;
    std::map<std::int32_t, std::set<std::int32_t>> m_Touching;
    std::mutex m_Lock;
};

// Item i: the edges of region entry i that lie on the region's border go
// into the ordered edge set (under the lock).
class ParallelUtils_FindROIBoundaryJob : public ISimpleBlockJob
{
public:
    ParallelUtils_FindROIBoundaryJob(const VFTriangleMesh* pMesh, const std::set<unsigned>& roi);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    const VFTriangleMesh* m_pMesh;
    std::vector<unsigned> m_vROI;
    std::set<unsigned> m_BoundaryEdges;
    std::mutex m_Lock;
};

// Item v: vertex v moved to its nearest point on the target.
class ParallelUtils_ProjectJob : public ISimpleBlockJob
{
public:
    ParallelUtils_ProjectJob(VFTriangleMesh* pMesh, IMeshSpatialDS* pTarget, bool bSkipBoundary);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    VFTriangleMesh* m_pMesh;
    IMeshSpatialDS* m_pTarget;
    bool m_bSkipBoundary;
};

// Item i: nearest target point of listed vertex i, into the output list.
class ParallelUtils_ProjectJobVertexList : public ISimpleBlockJob
{
public:
    ParallelUtils_ProjectJobVertexList(const VFTriangleMesh* pMesh, const std::vector<unsigned>* pVertices,
                                       std::vector<Vector3f>* pOutput, IMeshSpatialDS* pTarget);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    const VFTriangleMesh* m_pMesh;
    const std::vector<unsigned>* m_pVertices;
    std::vector<Vector3f>* m_pOutput;
    IMeshSpatialDS* m_pTarget;
};

// Point-list projection: item i is input point i; the base counts the items
// and makes the (empty) block data for both kinds of target.
template <typename Real>
class ParallelUtils_ProjectJobPointListBase : public ISimpleBlockJob
{
public:
    using Point = Wm4::Vector3<Real>;
    ParallelUtils_ProjectJobPointListBase(const std::vector<Point>* pInput, std::vector<Point>* pOutput);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;

    const std::vector<Point>* m_pInput;
    std::vector<Point>* m_pOutput;
};

template <typename Real>
class ParallelUtils_ProjectJobPointList : public ParallelUtils_ProjectJobPointListBase<Real>
{
public:
    using Point = typename ParallelUtils_ProjectJobPointListBase<Real>::Point;
    ParallelUtils_ProjectJobPointList(const std::vector<Point>* pInput, std::vector<Point>* pOutput,
                                      IMeshSpatialDS* pTarget);
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    IMeshSpatialDS* m_pTarget;
};

template <typename Real>
class ParallelUtils_ProjectJobPointList_STQ : public ParallelUtils_ProjectJobPointListBase<Real>
{
public:
    using Point = typename ParallelUtils_ProjectJobPointListBase<Real>::Point;
    ParallelUtils_ProjectJobPointList_STQ(const std::vector<Point>* pInput, std::vector<Point>* pOutput,
                                          ISpatialTargetQuery* pTarget);
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    ISpatialTargetQuery* m_pTarget;
};

extern template class ParallelUtils_ProjectJobPointListBase<float>;
extern template class ParallelUtils_ProjectJobPointListBase<double>;
extern template class ParallelUtils_ProjectJobPointList<float>;
extern template class ParallelUtils_ProjectJobPointList<double>;
extern template class ParallelUtils_ProjectJobPointList_STQ<float>;
extern template class ParallelUtils_ProjectJobPointList_STQ<double>;

// Item v: colour of vertex v from the nearest point of the source mesh.
class ParallelUtils_SampleVertexColorsJob : public ISimpleBlockJob
{
public:
    ParallelUtils_SampleVertexColorsJob(VFTriangleMesh* pMesh, const VFTriangleMesh* pSourceMesh,
                                        IMeshSpatialDS* pSourceSpatial);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    VFTriangleMesh* m_pMesh;
    const VFTriangleMesh* m_pSourceMesh;
    IMeshSpatialDS* m_pSourceSpatial;
};

// Item v: colour of vertex v from the material surface function at its
// nearest source point, each component clamped to [0, 1].
class ParallelUtils_SampleVertexColorsFromMeshSurfaceFunction : public ISimpleBlockJob
{
public:
    ParallelUtils_SampleVertexColorsFromMeshSurfaceFunction(VFTriangleMesh* pMesh, const VFTriangleMesh* pSourceMesh,
                                                            IMeshSpatialDS* pSourceOctree,
                                                            MeshMaterialSurfaceFunction* pFunction);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    VFTriangleMesh* m_pMesh;
    const VFTriangleMesh* m_pSourceMesh;
    IMeshSpatialDS* m_pSourceOctree;
    MeshMaterialSurfaceFunction* m_pFunction;
};

// Sub-mesh copy: item i inserts listed triangle i (and its vertices) into
// the target under the two spin locks; at most two blocks.
class Parallel_AddTris_Job : public ISimpleBlockJob
{
public:
    Parallel_AddTris_Job(const VFTriangleMesh* pSource, VFTriangleMesh* pTarget,
                         const std::vector<unsigned>* pTriangles, IDMap* pVertexMap, IDMap* pTriangleMap);
    void Initialize() override;
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;
    std::int32_t GetBlockGrainSize() override;

    std::atomic<std::uint8_t> m_InsertLock{0};
    std::atomic<std::uint8_t> m_MapLock{0};
    const VFTriangleMesh* m_pSource;
    VFTriangleMesh* m_pTarget;
    const std::vector<unsigned>* m_pTriangles;
    IDMap* m_pVertexMap;
    IDMap* m_pTriangleMap;
};

} // namespace gsk
