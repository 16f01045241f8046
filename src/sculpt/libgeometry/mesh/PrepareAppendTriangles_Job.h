#pragma once
// Translates the triangles of a mesh being appended through the vertex map,
// in blocks that may run on several threads. Results arrive in any order;
// the caller sorts them by source triangle ID.

#include "sculpt/libgeometry/base/ISimpleBlockJob.h"
#include "sculpt/libgeometry/mesh/ParallelSort.h"

#include <atomic>
#include <vector>

namespace gsk {

class IDMap;
class VFTriangleMesh;

class PrepareAppendTriangles_Job : public ISimpleBlockJob {
public:
    PrepareAppendTriangles_Job(const VFTriangleMesh* pSource, const IDMap* pVertexMap)
        : m_pSource(pSource), m_pVertexMap(pVertexMap)
    {
    }

    void Initialize() override;
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override { return nullptr; }
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;
    std::int32_t GetBlockGrainSize() override;

    // {source triangle ID, new vertex IDs 0..2}
    std::vector<IDRecord4>& Results() { return m_vResults; }

private:
    void Lock();
    void Unlock() { m_lock.clear(std::memory_order_release); }

    const VFTriangleMesh* m_pSource;
    const IDMap* m_pVertexMap;
    std::atomic_flag m_lock = ATOMIC_FLAG_INIT;
    std::vector<IDRecord4> m_vResults;
};

} // namespace gsk
