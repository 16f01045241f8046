// Statistics of the triangle octree: per-level counts, memory estimate and
// the average lookup cost.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/IMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/spatial/IMeshOctree";

void CountLevels(const IMeshOctree::OctreeNode* n, OctreeStats& stats)
{
    const std::size_t nLevel = std::size_t(n->nLevel);
    if (nLevel >= stats.nodesPerLevel.size()) {
        stats.nodesPerLevel.resize(nLevel + 1, 0);
        stats.trianglesPerLevel.resize(nLevel + 1, 0);
        stats.emptyPerLevel.resize(nLevel + 1, 0);
    }
    stats.nodesPerLevel[nLevel] += 1;
    stats.trianglesPerLevel[nLevel] += std::int32_t(n->vTriangles.size());
    stats.emptyPerLevel[nLevel] += n->vTriangles.empty() ? 1 : 0;
    for (const IMeshOctree::OctreeNode* c : n->pChildren)
        if (c != nullptr)
            CountLevels(c, stats);
}

} // namespace

void IMeshOctree::GetStats(OctreeStats& stats, bool bVerbose)
{
    const std::size_t nLevels = std::size_t(m_nMaxDepth) + 2;
    stats.nodesPerLevel.assign(nLevels, 0);
    stats.trianglesPerLevel.assign(nLevels, 0);
    stats.emptyPerLevel.assign(nLevels, 0);
    if (m_pRoot != nullptr)
        CountLevels(m_pRoot, stats);
    if (!bVerbose)
        return;
    lgDebugPrint("[IMeshOctree::GetStats]\n");
    std::int32_t nNodes = 0, nEmpty = 0, nTris = 0;
    for (int i = 0; i <= m_nMaxDepth && std::size_t(i) < stats.nodesPerLevel.size(); ++i) {
        lgDebugPrint("   Level %2d:  %5d nodes,  %5d empty,   %8d tris,  %f avg tris/node   \n", i,
                     stats.nodesPerLevel[i], stats.emptyPerLevel[i], stats.trianglesPerLevel[i],
                     double(float(stats.trianglesPerLevel[i]) / float(stats.nodesPerLevel[i])));
        nNodes += stats.nodesPerLevel[i];
        nEmpty += stats.emptyPerLevel[i];
        nTris += stats.trianglesPerLevel[i];
    }
    lgDebugPrint("   Totals:     %5d nodes,  %5d empty,   %8d tris,  %f avg tris/node   \n", nNodes, nEmpty, nTris,
                 double(float(nTris) / float(nNodes)));
    if (m_pMesh != nullptr && unsigned(nTris) != m_pMesh->GetTriangleCount())
        lgDebugPrint("[WARNING] total tris %d != %d from pMesh->GetTriangleCount()\n", nTris,
                     int(m_pMesh->GetTriangleCount()));
}

std::uint64_t IMeshOctree::GetMemoryUsage() const
{
    if (m_pRoot == nullptr)
        lgASSERT(m_pRoot);
    std::uint64_t nEntries = 0;
    if (m_pRoot != nullptr) {
        std::vector<const OctreeNode*> stack{m_pRoot};
        while (!stack.empty()) {
            const OctreeNode* n = stack.back();
            stack.pop_back();
            nEntries += n->vTriangles.size() + n->vDisplacedTriangles.size();
            for (const OctreeNode* c : n->pChildren)
                if (c != nullptr)
                    stack.push_back(c);
        }
    }
    return 12 * nEntries + m_NodePool.blockBytes() + m_vTriToNode.memoryUsage() + 8 * m_NodePool.freeCount() + 258;
}

std::uint64_t IMeshOctree::CountTriangleEntries(const OctreeNode* pNode) const
{
    std::uint64_t n = 0;
    std::vector<const OctreeNode*> stack;
    if (pNode != nullptr)
        stack.push_back(pNode);
    while (!stack.empty()) {
        const OctreeNode* node = stack.back();
        stack.pop_back();
        n += node->vTriangles.size();
        for (const OctreeNode* c : node->pChildren)
            if (c != nullptr)
                stack.push_back(c);
    }
    return n;
}

void IMeshOctree::AccumulateLookupCost(const OctreeNode* pNode, std::vector<std::uint32_t>& vPath)
{
    if (pNode == nullptr)
        return;
    const std::uint32_t k = std::uint32_t(pNode->vTriangles.size());
    if (k > 0)
        vPath.push_back(k);
    for (const OctreeNode* c : pNode->pChildren)
        AccumulateLookupCost(c, vPath);
    if (k > 0) {
        std::uint32_t nSum = 0;
        for (std::uint32_t count : vPath)
            nSum += count;
        m_nLookupCost += std::uint32_t(k * nSum);
        vPath.pop_back();
    }
}

std::uint32_t IMeshOctree::GetAverageLookupCost()
{
    const unsigned nTriangles = m_pMesh != nullptr ? m_pMesh->GetTriangleCount() : 0;
    if (m_nLookupCost == 0) {
        EnsureBuilt();
        std::vector<std::uint32_t> vPath;
        AccumulateLookupCost(m_pRoot, vPath);
    }
    return nTriangles > 0 ? std::uint32_t(m_nLookupCost / nTriangles) : 0;
}

} // namespace gsk
