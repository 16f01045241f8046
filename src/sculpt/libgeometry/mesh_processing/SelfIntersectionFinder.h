#pragma once
// Pairs of intersecting triangles of one mesh, found in parallel through the
// mesh's octree: every triangle is tested against the triangles of the
// octree cells its box meets (triangles sharing a vertex with it excluded).

#include "sculpt/libgeometry/base/ISimpleBlockJob.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace gsk {

class VFTriangleMesh;

using TrianglePair = std::pair<std::uint32_t, std::uint32_t>;

// Appends (triangle, intersecting triangle) pairs, each normally twice, not
// involving a triangle of the sorted ignore list; builds the octree when it
// has no root. True when a pair was found.
bool FindSelfIntersections(const VFTriangleMesh& mesh, IMeshOctree& octree, std::vector<TrianglePair>& vResult,
                           const std::vector<std::uint32_t>* pIgnore);

class SIBlockData : public IBlockData
{
public:
    std::vector<TrianglePair> vPairs;
};

// Item t: the intersection test of triangle t (every ID below the bound).
class SelfIntersectionFinder_Job : public ISimpleBlockJob
{
public:
    SelfIntersectionFinder_Job(const VFTriangleMesh* pMesh, IMeshOctree* pOctree,
                               const std::vector<std::uint32_t>* pIgnore, std::vector<TrianglePair>* pResult);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;
    void CombineBlockData(const std::vector<IBlockDataPtr>& allData) override;

    const VFTriangleMesh* m_pMesh;
    IMeshOctree* m_pOctree;
    const std::vector<std::uint32_t>* m_pIgnore;
    std::vector<TrianglePair>* m_pResult;
};

// The per-triangle octree query: collects the triangles that intersect the
// query triangle, leaving out the excluded ones.
class IntrSITrisTest : public IMeshOctree::ITriangleTraversal
{
public:
    IntrSITrisTest(const VFTriangleMesh& mesh, unsigned tID);
    // Empties the hit list.
    void Begin() override;
    // Tests one stored triangle against the query triangle.
    void NextTriangle(std::uint32_t tID) override;

    const VFTriangleMesh* m_pMesh;
    double m_vBox[6];
    std::vector<unsigned> m_vHits;
    std::vector<unsigned> m_vExclude;
};

} // namespace gsk
