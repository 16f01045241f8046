#pragma once
// Singly linked lists whose nodes come from one MemoryPool.

#include "sculpt/libgeometry/base/MemoryPool.h"

namespace gsk {

template <typename T>
class ListPool {
public:
    struct Entry {
        T value;
        Entry* next;
    };

    explicit ListPool(unsigned nBlockSize = 0) : m_pool(nBlockSize) {}
    virtual ~ListPool() = default;
    ListPool(const ListPool&) = delete;
    ListPool& operator=(const ListPool&) = delete;

    Entry* allocate(const T& value)
    {
        Entry* e = m_pool.allocate();
        e->value = value;
        e->next = nullptr;
        return e;
    }
    void free(Entry* e) { m_pool.free(e); }

    // Gives every node of the chain back to the pool; the caller then nulls
    // its head pointer.
    void FreeList(Entry* head)
    {
        while (head) {
            Entry* next = head->next;
            m_pool.free(head);
            head = next;
        }
    }

    void clear() { m_pool.clear(); }

    std::size_t freeCount() const { return m_pool.freeCount(); }
    std::size_t GetMemoryUsage() const { return m_pool.GetMemoryUsage(); }
    const MemoryPool<Entry>& pool() const { return m_pool; }

private:
    MemoryPool<Entry> m_pool;
};

} // namespace gsk
