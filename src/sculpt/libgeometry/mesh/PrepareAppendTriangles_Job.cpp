#include "sculpt/libgeometry/mesh/PrepareAppendTriangles_Job.h"

#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <thread>

namespace gsk {

void PrepareAppendTriangles_Job::Initialize()
{
    m_vResults.reserve(m_pSource->GetMaxTriangleID());
}

std::uint32_t PrepareAppendTriangles_Job::GetNumBlocks()
{
    return m_pSource->GetMaxTriangleID();
}

std::int32_t PrepareAppendTriangles_Job::GetBlockGrainSize()
{
    const std::uint32_t count = GetNumBlocks();
    return std::int32_t(count > 7 ? (count + 7) / 8 : count);
}

void PrepareAppendTriangles_Job::Lock()
{
    unsigned spins = 1;
    while (m_lock.test_and_set(std::memory_order_acquire)) {
        if (spins <= 16) {
            for (unsigned i = 0; i < spins; ++i)
                __builtin_ia32_pause();
            spins *= 2;
        } else {
            std::this_thread::yield();
        }
    }
}

void PrepareAppendTriangles_Job::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    if (!m_pSource->IsTriangle(nIndex))
        return;
    const unsigned* t = m_pSource->GetTriangle(nIndex);
    IDRecord4 r{{nIndex, m_pVertexMap->GetMapping(t[0]), m_pVertexMap->GetMapping(t[1]),
                 m_pVertexMap->GetMapping(t[2])}};
    Lock();
    m_vResults.push_back(r);
    Unlock();
}

} // namespace gsk
