#pragma once
// Small list of 32-bit IDs that keeps its first N values in place and the
// rest in nodes of a ListPool owned elsewhere (the mesh). Every operation
// that may touch overflow nodes takes that pool.

#include "sculpt/libgeometry/base/ListPool.h"
#include "sculpt/libgeometry/base/lgAssert.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace gsk {

using IDListPool = ListPool<std::uint32_t>;

template <unsigned N>
struct PooledList {
    using Entry = IDListPool::Entry;
    static constexpr unsigned short_array_len = N;
    static constexpr std::uint32_t kEnd = 0xFFFFFFFFu;

    std::uint32_t inlineValues[N];
    std::uint32_t m_size = 0;
    Entry* pOverflow = nullptr;

    PooledList() = default;
    // The edge form: a list that starts with up to two values; a value that
    // is InvalidID is not added.
    explicit PooledList(std::uint32_t v0, std::uint32_t v1 = kEnd)
    {
        addInitial(v0);
        addInitial(v1);
    }

    std::uint32_t size() const { return m_size; }

private:
    static constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/VFTriangleMesh";
    void addInitial(std::uint32_t value)
    {
        if (value == kEnd)
            return;
        lgASSERT(m_size < short_array_len);
        if (m_size < short_array_len)
            inlineValues[m_size++] = value;
    }

public:
    bool empty() const { return m_size == 0; }

    // Value at position i (0-based); walks the overflow chain past N.
    std::uint32_t at(std::uint32_t i) const
    {
        if (i < N)
            return inlineValues[i];
        const Entry* e = pOverflow;
        for (std::uint32_t k = N; k < i; ++k)
            e = e->next;
        return e->value;
    }
    std::uint32_t front() const { return inlineValues[0]; }

    void append(IDListPool& pool, std::uint32_t value)
    {
        if (m_size < N) {
            inlineValues[m_size] = value;
        } else {
            Entry* node = pool.allocate(value);
            if (!pOverflow) {
                pOverflow = node;
            } else {
                Entry* tail = pOverflow;
                while (tail->next)
                    tail = tail->next;
                tail->next = node;
            }
        }
        ++m_size;
    }

    // Removes the first occurrence; keeps the order of the others.
    bool remove(IDListPool& pool, std::uint32_t value)
    {
        const std::uint32_t nInline = m_size < N ? m_size : N;
        bool found = false;
        for (std::uint32_t i = 0; i < nInline; ++i) {
            if (!found && inlineValues[i] == value)
                found = true;
            if (found && i + 1 < nInline)
                inlineValues[i] = inlineValues[i + 1];
        }
        if (pOverflow) {
            if (found) {
                Entry* first = pOverflow;
                inlineValues[N - 1] = first->value;
                pOverflow = first->next;
                pool.free(first);
                --m_size;
                return true;
            }
            Entry* prev = nullptr;
            for (Entry* e = pOverflow; e; prev = e, e = e->next) {
                if (e->value == value) {
                    (prev ? prev->next : pOverflow) = e->next;
                    pool.free(e);
                    --m_size;
                    return true;
                }
            }
            return false;
        }
        if (found)
            --m_size;
        return found;
    }

    bool contains(std::uint32_t value) const
    {
        for (std::uint32_t v : *this)
            if (v == value)
                return true;
        return false;
    }

    void clear(IDListPool& pool)
    {
        pool.FreeList(pOverflow);
        pOverflow = nullptr;
        m_size = 0;
    }

    // Forgets the values without touching the pool (the pool itself was
    // cleared, or the nodes were handed to another list).
    void reset()
    {
        pOverflow = nullptr;
        m_size = 0;
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::uint32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::uint32_t*;
        using reference = std::uint32_t;
        const_iterator(const PooledList* list, std::uint32_t pos, const Entry* node)
            : m_list(list), m_pos(pos), m_node(node)
        {
        }
        std::uint32_t operator*() const { return m_pos < N ? m_list->inlineValues[m_pos] : m_node->value; }
        const_iterator& operator++()
        {
            if (m_pos >= N)
                m_node = m_node->next;
            ++m_pos;
            if (m_pos == N)
                m_node = m_list->pOverflow;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return m_pos == o.m_pos; }
        bool operator!=(const const_iterator& o) const { return m_pos != o.m_pos; }

    private:
        const PooledList* m_list;
        std::uint32_t m_pos;
        const Entry* m_node;
    };

    const_iterator begin() const { return const_iterator(this, 0, N == 0 ? pOverflow : nullptr); }
    const_iterator end() const { return const_iterator(this, m_size, nullptr); }

    // In-place mutation of every value (compaction translates IDs this way).
    template <typename F>
    void transform(F&& f)
    {
        const std::uint32_t nInline = m_size < N ? m_size : N;
        for (std::uint32_t i = 0; i < nInline; ++i)
            inlineValues[i] = f(inlineValues[i]);
        for (Entry* e = pOverflow; e; e = e->next)
            e->value = f(e->value);
    }
};

// Cursor over a PooledList in the mesh's walking style: positions 1..N read
// the inline values, then the cursor follows the overflow chain. Next()
// returns PooledList::kEnd when the list is exhausted.
template <unsigned N>
struct PooledListCursor {
    const PooledList<N>* pList = nullptr;
    std::uint32_t nPosition = 1;
    const typename PooledList<N>::Entry* pNode = nullptr;

    void Begin(const PooledList<N>* list)
    {
        pList = (list && list->m_size > 0) ? list : nullptr;
        nPosition = 1;
        pNode = nullptr;
    }

    std::uint32_t Next()
    {
        if (!pList || nPosition > pList->m_size)
            return PooledList<N>::kEnd;
        std::uint32_t value;
        if (nPosition <= N) {
            value = pList->inlineValues[nPosition - 1];
            if (nPosition == N)
                pNode = pList->pOverflow;
        } else {
            value = pNode->value;
            pNode = pNode->next;
        }
        ++nPosition;
        return value;
    }
};

} // namespace gsk
