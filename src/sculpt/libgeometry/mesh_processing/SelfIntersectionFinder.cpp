#include "sculpt/libgeometry/mesh_processing/SelfIntersectionFinder.h"

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"

#include <algorithm>

namespace gsk {
namespace {

bool Contains(const std::vector<std::uint32_t>* pSorted, std::uint32_t nID)
{
    return pSorted && std::binary_search(pSorted->begin(), pSorted->end(), nID);
}

void BoxOf(const Vector3d t[3], double vBox[6])
{
    for (int k = 0; k < 3; ++k) {
        vBox[k] = std::min({t[0][k], t[1][k], t[2][k]});
        vBox[3 + k] = std::max({t[0][k], t[1][k], t[2][k]});
    }
}

} // namespace

IntrSITrisTest::IntrSITrisTest(const VFTriangleMesh& mesh, unsigned tID) : m_pMesh(&mesh)
{
    mesh.GetTriVertices(tID, m_vTriangle);
    BoxOf(m_vTriangle, m_vBox);
    std::vector<unsigned> vRing{tID};
    MeshIndexUtil::GrowByOneRing(mesh, vRing);
    std::sort(vRing.begin(), vRing.end());
    vRing.erase(std::unique(vRing.begin(), vRing.end()), vRing.end());
    m_vExclude = std::move(vRing);
}

void IntrSITrisTest::Begin() { m_vHits.clear(); }

void IntrSITrisTest::NextTriangle(std::uint32_t tID)
{
    Vector3d u[3];
    m_pMesh->GetTriVertices(tID, u);
    double vBox[6];
    BoxOf(u, vBox);
    for (int k = 0; k < 3; ++k)
        if (vBox[k] > m_vBox[3 + k] || m_vBox[k] > vBox[3 + k])
            return;
    if (std::binary_search(m_vExclude.begin(), m_vExclude.end(), tID))
        return;
    if (TrianglesIntersect(m_vTriangle[0], m_vTriangle[1], m_vTriangle[2], u[0], u[1], u[2]))
        m_vHits.push_back(tID);
}

SelfIntersectionFinder_Job::SelfIntersectionFinder_Job(const VFTriangleMesh* pMesh, IMeshOctree* pOctree,
                                                       const std::vector<std::uint32_t>* pIgnore,
                                                       std::vector<TrianglePair>* pResult)
    : m_pMesh(pMesh), m_pOctree(pOctree), m_pIgnore(pIgnore), m_pResult(pResult)
{
}

std::uint32_t SelfIntersectionFinder_Job::GetNumBlocks() { return m_pMesh->GetMaxTriangleID(); }

IBlockDataPtr SelfIntersectionFinder_Job::CreateBlockData() { return std::make_shared<SIBlockData>(); }

void SelfIntersectionFinder_Job::ProcessBlock(IBlockData* pData, std::uint32_t tID)
{
    if (!m_pMesh->IsTriangle(tID) || Contains(m_pIgnore, tID))
        return;
    IntrSITrisTest query(*m_pMesh, tID);
    m_pOctree->TraverseTriangleIntersections(query);
    auto& vPairs = static_cast<SIBlockData*>(pData)->vPairs;
    for (unsigned h : query.m_vHits)
        if (!Contains(m_pIgnore, h))
            vPairs.emplace_back(tID, h);
}

void SelfIntersectionFinder_Job::CombineBlockData(const std::vector<IBlockDataPtr>& allData)
{
    for (const IBlockDataPtr& pData : allData) {
        const auto& vPairs = static_cast<const SIBlockData*>(pData.get())->vPairs;
        m_pResult->insert(m_pResult->end(), vPairs.begin(), vPairs.end());
    }
}

bool FindSelfIntersections(const VFTriangleMesh& mesh, IMeshOctree& octree, std::vector<TrianglePair>& vResult,
                           const std::vector<std::uint32_t>* pIgnore)
{
    if (octree.GetRoot() == nullptr)
        octree.Rebuild();
    SelfIntersectionFinder_Job job(&mesh, &octree, pIgnore, &vResult);
    ParallelManager::ExecuteJobs(&job);
    return !vResult.empty();
}

} // namespace gsk
