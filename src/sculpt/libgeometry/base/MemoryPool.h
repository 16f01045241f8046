#pragma once
// Pool of fixed-size records on top of a dvector; given-back records are
// reused most-recent first. Records are not initialised by the pool.

#include "sculpt/libgeometry/base/dvector.h"

#include <vector>

namespace gsk {

template <typename T>
class MemoryPool {
public:
    explicit MemoryPool(unsigned nBlockSize = 0) : m_storage(nBlockSize) {}
    virtual ~MemoryPool() = default;
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    T* allocate()
    {
        if (m_vFree.empty())
            return m_storage.push_back();
        T* record = m_vFree.back();
        m_vFree.pop_back();
        return record;
    }

    void free(T* record) { m_vFree.push_back(record); }

    // Forgets every record; the blocks are kept for reuse.
    void clear()
    {
        m_vFree.clear();
        m_storage.clear(false);
    }

    std::size_t freeCount() const { return m_vFree.size(); }
    std::size_t allocatedCount() const { return m_storage.size(); }

    // 137 bytes of bookkeeping, the free stack and the blocks.
    std::size_t GetMemoryUsage() const
    {
        return 137 + m_vFree.size() * sizeof(T*) + m_storage.memoryUsage();
    }
    std::size_t freeStackBytes() const { return m_vFree.size() * sizeof(T*); }
    std::size_t blockBytes() const { return m_storage.memoryUsage(); }

private:
    dvector<T> m_storage;
    std::vector<T*> m_vFree;
};

} // namespace gsk
