// Projection and colour sampling as block jobs: every block asks the
// target for its nearest point. Spatial structures build themselves on
// their first query, which is not safe from several threads, so each entry
// point makes one query on the calling thread before the run.

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSurfaceFunction.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtilsJobs.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/libgeometry/spatial/IMeshSpatialDS.h"
#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"

#include <algorithm>
#include <type_traits>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/ParallelUtils";

void PrepareTarget(IMeshSpatialDS& target)
{
    Vector3f vNearest;
    unsigned tID = IMesh::InvalidID;
    target.FindNearestTriangle(Vector3f(0, 0, 0), vNearest, tID);
}

template <typename Real>
Vector3f ToFloat(const Wm4::Vector3<Real>& v)
{
    return Vector3f(float(v[0]), float(v[1]), float(v[2]));
}

template <typename Real>
Wm4::Vector3<Real> FromFloat(const Vector3f& v)
{
    return Wm4::Vector3<Real>(Real(v[0]), Real(v[1]), Real(v[2]));
}

} // namespace

ParallelUtils_ProjectJob::ParallelUtils_ProjectJob(VFTriangleMesh* pMesh, IMeshSpatialDS* pTarget,
                                                   bool bSkipBoundary)
    : m_pMesh(pMesh), m_pTarget(pTarget), m_bSkipBoundary(bSkipBoundary)
{
}

std::uint32_t ParallelUtils_ProjectJob::GetNumBlocks()
{
    return m_pMesh->GetMaxVertexID();
}

IBlockDataPtr ParallelUtils_ProjectJob::CreateBlockData()
{
    return nullptr;
}

void ParallelUtils_ProjectJob::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    if (!m_pMesh->IsVertex(nIndex) || (m_bSkipBoundary && m_pMesh->IsBoundaryVertex(nIndex)))
        return;
    Vector3f vNearest;
    unsigned tID = IMesh::InvalidID;
    if (m_pTarget->FindNearestTriangle(m_pMesh->GetVertexRecord(nIndex).vPosition, vNearest, tID))
        m_pMesh->SetVertex(nIndex, vNearest);
}

ParallelUtils_ProjectJobVertexList::ParallelUtils_ProjectJobVertexList(const VFTriangleMesh* pMesh,
                                                                       const std::vector<unsigned>* pVertices,
                                                                       std::vector<Vector3f>* pOutput,
                                                                       IMeshSpatialDS* pTarget)
    : m_pMesh(pMesh), m_pVertices(pVertices), m_pOutput(pOutput), m_pTarget(pTarget)
{
}

std::uint32_t ParallelUtils_ProjectJobVertexList::GetNumBlocks()
{
    return std::uint32_t(m_pVertices->size());
}

IBlockDataPtr ParallelUtils_ProjectJobVertexList::CreateBlockData()
{
    return nullptr;
}

// A vertex without an answer keeps its own position in the output.
void ParallelUtils_ProjectJobVertexList::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    const unsigned v = (*m_pVertices)[nIndex];
    if (!m_pMesh->IsVertex(v))
        return;
    const Vector3f vPosition = m_pMesh->GetVertexRecord(v).vPosition;
    Vector3f vNearest = vPosition;
    unsigned tID = IMesh::InvalidID;
    if (!m_pTarget->FindNearestTriangle(vPosition, vNearest, tID))
        vNearest = vPosition;
    (*m_pOutput)[nIndex] = vNearest;
}

template <typename Real>
ParallelUtils_ProjectJobPointListBase<Real>::ParallelUtils_ProjectJobPointListBase(const std::vector<Point>* pInput,
                                                                                   std::vector<Point>* pOutput)
    : m_pInput(pInput), m_pOutput(pOutput)
{
}

template <typename Real>
std::uint32_t ParallelUtils_ProjectJobPointListBase<Real>::GetNumBlocks()
{
    return std::uint32_t(m_pInput->size());
}

template <typename Real>
IBlockDataPtr ParallelUtils_ProjectJobPointListBase<Real>::CreateBlockData()
{
    return std::make_shared<NullBlockData>();
}

template <typename Real>
ParallelUtils_ProjectJobPointList<Real>::ParallelUtils_ProjectJobPointList(const std::vector<Point>* pInput,
                                                                           std::vector<Point>* pOutput,
                                                                           IMeshSpatialDS* pTarget)
    : ParallelUtils_ProjectJobPointListBase<Real>(pInput, pOutput), m_pTarget(pTarget)
{
}

template <typename Real>
void ParallelUtils_ProjectJobPointList<Real>::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    const Point& p = (*this->m_pInput)[nIndex];
    Vector3f vNearest;
    unsigned tID = IMesh::InvalidID;
    (*this->m_pOutput)[nIndex] = m_pTarget->FindNearestTriangle(ToFloat(p), vNearest, tID) ? FromFloat<Real>(vNearest) : p;
}

template <typename Real>
ParallelUtils_ProjectJobPointList_STQ<Real>::ParallelUtils_ProjectJobPointList_STQ(const std::vector<Point>* pInput,
                                                                                   std::vector<Point>* pOutput,
                                                                                   ISpatialTargetQuery* pTarget)
    : ParallelUtils_ProjectJobPointListBase<Real>(pInput, pOutput), m_pTarget(pTarget)
{
}

template <typename Real>
void ParallelUtils_ProjectJobPointList_STQ<Real>::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    const Point& p = (*this->m_pInput)[nIndex];
    Vector3f vNearest;
    (*this->m_pOutput)[nIndex] =
        m_pTarget->FindNearestPoint(ToFloat(p), vNearest, nullptr, IMesh::InvalidID) ? FromFloat<Real>(vNearest) : p;
}

template class ParallelUtils_ProjectJobPointListBase<float>;
template class ParallelUtils_ProjectJobPointListBase<double>;
template class ParallelUtils_ProjectJobPointList<float>;
template class ParallelUtils_ProjectJobPointList<double>;
template class ParallelUtils_ProjectJobPointList_STQ<float>;
template class ParallelUtils_ProjectJobPointList_STQ<double>;

ParallelUtils_SampleVertexColorsJob::ParallelUtils_SampleVertexColorsJob(VFTriangleMesh* pMesh,
                                                                         const VFTriangleMesh* pSourceMesh,
                                                                         IMeshSpatialDS* pSourceSpatial)
    : m_pMesh(pMesh), m_pSourceMesh(pSourceMesh), m_pSourceSpatial(pSourceSpatial)
{
}

std::uint32_t ParallelUtils_SampleVertexColorsJob::GetNumBlocks()
{
    return m_pMesh->GetMaxVertexID();
}

IBlockDataPtr ParallelUtils_SampleVertexColorsJob::CreateBlockData()
{
    return nullptr;
}

namespace {

// The nearest source triangle, its vertices and the barycentric weights of
// the nearest point in it; false when the query finds nothing.
bool NearestSourcePoint(IMeshSpatialDS& spatial, const VFTriangleMesh& source, const Vector3f& p,
                        Vector3f& vNearest, unsigned& tID, unsigned vTri[3], float vBary[3])
{
    tID = IMesh::InvalidID;
    if (!spatial.FindNearestTriangle(p, vNearest, tID) || !source.IsTriangle(tID))
        return false;
    source.GetTriangle(tID, vTri);
    Vector3f t[3];
    source.GetTriVertices(tID, t);
    BarycentricCoords(t[0], t[1], t[2], vNearest, vBary[0], vBary[1], vBary[2]);
    return true;
}

Color4f Clamped(Color4f c)
{
    for (int k = 0; k < 4; ++k)
        c[k] = std::clamp(c[k], 0.0f, 1.0f);
    return c;
}

} // namespace

void ParallelUtils_SampleVertexColorsJob::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    if (!m_pMesh->IsVertex(nIndex))
        return;
    Vector3f vNearest;
    unsigned tID, vTri[3];
    float w[3];
    if (!NearestSourcePoint(*m_pSourceSpatial, *m_pSourceMesh, m_pMesh->GetVertexRecord(nIndex).vPosition, vNearest,
                            tID, vTri, w))
        return;
    const Color4f c0 = m_pSourceMesh->GetVertexColor(vTri[0]), c1 = m_pSourceMesh->GetVertexColor(vTri[1]),
                  c2 = m_pSourceMesh->GetVertexColor(vTri[2]);
    Color4f c;
    for (int k = 0; k < 4; ++k)
        c[k] = w[0] * c0[k] + w[1] * c1[k] + w[2] * c2[k];
    m_pMesh->SetVertexColor(nIndex, Clamped(c));
}

ParallelUtils_SampleVertexColorsFromMeshSurfaceFunction::ParallelUtils_SampleVertexColorsFromMeshSurfaceFunction(
    VFTriangleMesh* pMesh, const VFTriangleMesh* pSourceMesh, IMeshSpatialDS* pSourceOctree,
    MeshMaterialSurfaceFunction* pFunction)
    : m_pMesh(pMesh), m_pSourceMesh(pSourceMesh), m_pSourceOctree(pSourceOctree), m_pFunction(pFunction)
{
}

std::uint32_t ParallelUtils_SampleVertexColorsFromMeshSurfaceFunction::GetNumBlocks()
{
    return m_pMesh->GetMaxVertexID();
}

IBlockDataPtr ParallelUtils_SampleVertexColorsFromMeshSurfaceFunction::CreateBlockData()
{
    return nullptr;
}

void ParallelUtils_SampleVertexColorsFromMeshSurfaceFunction::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    if (!m_pMesh->IsVertex(nIndex))
        return;
    const auto& vertex = m_pMesh->GetVertexRecord(nIndex);
    Vector3f vNearest;
    unsigned tID, vTri[3];
    float w[3];
    if (!NearestSourcePoint(*m_pSourceOctree, *m_pSourceMesh, vertex.vPosition, vNearest, tID, vTri, w))
        return;
    const Color4f c = m_pFunction->EvaluateAtTriangle(vertex.vPosition, vertex.vNormal, vNearest, tID, vTri, w);
    m_pMesh->SetVertexColor(nIndex, Clamped(c));
}

} // namespace gsk

namespace ParallelUtils {

namespace {

template <typename Point>
void ProjectPointList(const std::vector<Point>& vInput, gsk::IMeshSpatialDS& target, std::vector<Point>& vOutput)
{
    using Real = std::remove_reference_t<decltype(Point()[0])>;
    vOutput.resize(vInput.size());
    if (vInput.empty())
        return;
    gsk::PrepareTarget(target);
    gsk::ParallelUtils_ProjectJobPointList<std::remove_cv_t<Real>> job(&vInput, &vOutput, &target);
    ParallelManager::ExecuteJobs(&job);
}

template <typename Point>
void ProjectPointList(const std::vector<Point>& vInput, gsk::ISpatialTargetQuery& target, std::vector<Point>& vOutput)
{
    using Real = std::remove_reference_t<decltype(Point()[0])>;
    vOutput.resize(vInput.size());
    target.PrepareForQueries();
    gsk::ParallelUtils_ProjectJobPointList_STQ<std::remove_cv_t<Real>> job(&vInput, &vOutput, &target);
    ParallelManager::ExecuteJobs(&job);
}

} // namespace

void ProjectToTarget(gsk::VFTriangleMesh& mesh, gsk::IMeshSpatialDS& target, bool bSkipBoundary)
{
    gsk::PrepareTarget(target);
    gsk::ParallelUtils_ProjectJob job(&mesh, &target, bSkipBoundary);
    ParallelManager::ExecuteJobs(&job);
}

void ProjectVertices(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vVertexIDs,
                     gsk::IMeshSpatialDS& target, std::vector<gsk::Vector3f>& vOutPositions)
{
    if (vOutPositions.size() < vVertexIDs.size())
        vOutPositions.resize(vVertexIDs.size());
    gsk::PrepareTarget(target);
    gsk::ParallelUtils_ProjectJobVertexList job(&mesh, &vVertexIDs, &vOutPositions, &target);
    ParallelManager::ExecuteJobs(&job);
}

void ProjectPoints(const std::vector<gsk::Vector3f>& vInput, gsk::IMeshSpatialDS& target,
                   std::vector<gsk::Vector3f>& vOutput)
{
    ProjectPointList(vInput, target, vOutput);
}

void ProjectPoints(const std::vector<gsk::Vector3d>& vInput, gsk::IMeshSpatialDS& target,
                   std::vector<gsk::Vector3d>& vOutput)
{
    ProjectPointList(vInput, target, vOutput);
}

void ProjectPoints(const std::vector<gsk::Vector3f>& vInput, gsk::ISpatialTargetQuery& target,
                   std::vector<gsk::Vector3f>& vOutput)
{
    ProjectPointList(vInput, target, vOutput);
}

void ProjectPoints(const std::vector<gsk::Vector3d>& vInput, gsk::ISpatialTargetQuery& target,
                   std::vector<gsk::Vector3d>& vOutput)
{
    ProjectPointList(vInput, target, vOutput);
}

void SampleVertexColors(gsk::VFTriangleMesh& mesh, const gsk::VFTriangleMesh& sourceMesh,
                        gsk::IMeshOctree& sourceOctree)
{
    if (!sourceOctree.GetMesh())
        sourceOctree.SetMesh(&sourceMesh);
    if (!sourceOctree.IsBuilt())
        sourceOctree.Rebuild();
    gsk::PrepareTarget(sourceOctree);
    gsk::ParallelUtils_SampleVertexColorsJob job(&mesh, &sourceMesh, &sourceOctree);
    ParallelManager::ExecuteJobs(&job);
}

void SampleVertexColorsFromSurface(gsk::VFTriangleMesh& mesh, gsk::GSurface& sourceSurface)
{
    using gsk::MaterialSetPtr;
    constexpr const char* lgAssertSourcePath = gsk::lgAssertSourcePath;
    gsk::GSurface* pSource = &sourceSurface;
    lgASSERT(pSource->UVLayers().size() >= 1);
    lgASSERT(pSource->GetMaterials() != MaterialSetPtr());
    // Without a layer or a material set every vertex would take the
    // function's default colour; leaving the colours alone is kinder.
    if (pSource->UVLayers().empty() || !pSource->GetMaterials())
        return;
    gsk::IMeshOctree& octree = pSource->Octree();
    if (!octree.IsBuilt())
        octree.Rebuild();
    const MaterialSetPtr pMaterials = pSource->GetMaterials();
    gsk::MeshMaterialSurfaceFunction function;
    function.SetMesh(&pSource->Mesh(), &octree);
    function.SetUVMesh(pSource->UVLayers()[0], pMaterials.get());
    gsk::ParallelUtils_SampleVertexColorsFromMeshSurfaceFunction job(&mesh, &pSource->Mesh(), &octree, &function);
    ParallelManager::ExecuteJobs(&job);
}

} // namespace ParallelUtils

namespace gsk {

namespace {

// A tiny spin lock over the job's one-byte flags; held only around a map
// lookup or one insertion.
class SpinGuard {
public:
    explicit SpinGuard(std::atomic<std::uint8_t>& flag) : m_flag(flag)
    {
        std::uint8_t expected = 0;
        while (!m_flag.compare_exchange_weak(expected, 1, std::memory_order_acquire))
            expected = 0;
    }
    ~SpinGuard() { m_flag.store(0, std::memory_order_release); }

private:
    std::atomic<std::uint8_t>& m_flag;
};

} // namespace

Parallel_AddTris_Job::Parallel_AddTris_Job(const VFTriangleMesh* pSource, VFTriangleMesh* pTarget,
                                           const std::vector<unsigned>* pTriangles, IDMap* pVertexMap,
                                           IDMap* pTriangleMap)
    : m_pSource(pSource), m_pTarget(pTarget), m_pTriangles(pTriangles), m_pVertexMap(pVertexMap),
      m_pTriangleMap(pTriangleMap)
{
}

void Parallel_AddTris_Job::Initialize()
{
    m_InsertLock.store(0);
    m_MapLock.store(0);
}

std::uint32_t Parallel_AddTris_Job::GetNumBlocks()
{
    return std::uint32_t(m_pTriangles->size());
}

IBlockDataPtr Parallel_AddTris_Job::CreateBlockData()
{
    return nullptr;
}

// Each vertex is copied once, by whichever block meets it first; the map
// lock makes the test and the mapping one step.
void Parallel_AddTris_Job::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    const unsigned t = (*m_pTriangles)[nIndex];
    if (!m_pSource->IsTriangle(t))
        return;
    const unsigned* p = m_pSource->GetTriangle(t);
    unsigned vNew[3];
    for (int k = 0; k < 3; ++k) {
        SpinGuard mapGuard(m_MapLock);
        vNew[k] = m_pVertexMap->GetMapping(p[k]);
        if (vNew[k] == IMesh::InvalidID) {
            SpinGuard insertGuard(m_InsertLock);
            vNew[k] = m_pTarget->AppendVertexFrom(p[k], *m_pSource);
            m_pVertexMap->SetMapping(p[k], vNew[k]);
        }
    }
    unsigned tNew;
    {
        SpinGuard insertGuard(m_InsertLock);
        tNew = m_pTarget->AppendTriangle(vNew[0], vNew[1], vNew[2], m_pSource->GetTriangleGroup(t),
                                         m_pSource->GetTriangleExtraID(t));
    }
    if (m_pTriangleMap && tNew != IMesh::InvalidID) {
        SpinGuard mapGuard(m_MapLock);
        m_pTriangleMap->SetMapping(t, tNew);
    }
}

// Few, heavy-contention blocks: at most two ranges.
std::int32_t Parallel_AddTris_Job::GetBlockGrainSize()
{
    return std::max<std::int32_t>(1, std::int32_t(m_pTriangles->size() / 2));
}

} // namespace gsk
