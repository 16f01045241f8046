#pragma once
// ID-addressed slot array with a reference count per slot. Free slots form a
// list threaded through the count field (the complement of the next free
// index), so freed IDs are handed out again last-freed-first, and new IDs
// are appended only when nothing is waiting. These IDs are the vertex,
// triangle and edge IDs of the whole sculpting library.

#include "sculpt/libgeometry/base/dvector.h"
#include "sculpt/libgeometry/base/lgAssert.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace gsk {

inline constexpr std::int32_t _RCV_INVALID_REFCOUNT = 0x7FFFFFFF;

template <typename T>
struct RefEntry {
    std::int32_t nRefCount;
    T data;
};

template <typename T>
class RefCountedVector {
    static constexpr const char* lgAssertSourcePath = "Src/libgeometry/base/RefCountedVector";

public:
    using Entry = RefEntry<T>;

    explicit RefCountedVector(unsigned nBlockSize = 0) : m_storage(nBlockSize) {}
    virtual ~RefCountedVector() = default;

    RefCountedVector(const RefCountedVector&) = default;
    RefCountedVector& operator=(const RefCountedVector&) = default;

    std::size_t size() const { return m_storage.size(); }
    std::size_t count() const { return m_nUsedCount; }

    T& operator[](std::size_t i) { return m_storage[i].data; }
    const T& operator[](std::size_t i) const { return m_storage[i].data; }

    static bool isFreeCount(std::int32_t c) { return c < 0 || c == _RCV_INVALID_REFCOUNT; }

    bool isValid(std::uint32_t nIndex) const
    {
        if (nIndex >= size())
            return false;
        const std::int32_t c = m_storage[nIndex].nRefCount;
        return c > 0 && c != _RCV_INVALID_REFCOUNT;
    }

    // The slot of a used index, or null; one element access for both the
    // validity test and the data.
    const Entry* usedEntry(std::uint32_t nIndex) const
    {
        if (nIndex >= size())
            return nullptr;
        const Entry& r = m_storage[nIndex];
        return (r.nRefCount > 0 && r.nRefCount != _RCV_INVALID_REFCOUNT) ? &r : nullptr;
    }

    std::int32_t refCount(std::uint32_t nIndex) const
    {
        const std::int32_t c = m_storage[nIndex].nRefCount;
        return (c > 0 && c != _RCV_INVALID_REFCOUNT) ? c : 0;
    }

    std::uint32_t insert(const T& value)
    {
        ++m_nUsedCount;
        if (m_nFreeHead == std::uint32_t(_RCV_INVALID_REFCOUNT)) {
            const std::uint32_t index = std::uint32_t(m_storage.size());
            Entry* e = m_storage.push_back();
            e->nRefCount = 1;
            e->data = value;
            return index;
        }
        const std::uint32_t index = m_nFreeHead;
        Entry& r = m_storage[index];
        lgASSERT(r.nRefCount < 0 || r.nRefCount == _RCV_INVALID_REFCOUNT);
        const std::int32_t link = r.nRefCount;
        r.nRefCount = 1;
        r.data = value;
        m_nFreeHead = decodeLink(link);
        return index;
    }

    // Places a value at a chosen index. The strict form keeps the free list
    // exact; the bulk form (bBulk) leaves it for rebuildFreeList.
    std::uint32_t insertAt(std::uint32_t nIndex, const T& value, bool bBulk = false)
    {
        if (nIndex == size() && m_nFreeHead == std::uint32_t(_RCV_INVALID_REFCOUNT))
            return insert(value);
        if (nIndex >= size())
            growOntoFreeList(std::size_t(nIndex) + 1);
        Entry& r = m_storage[nIndex];
        if (bBulk) {
            lgASSERT(refCount(nIndex) == 0);
            r.nRefCount = 1;
            r.data = value;
            ++m_nUsedCount;
            return nIndex;
        }
        lgASSERT(! isValid(nIndex));
        const std::int32_t link = r.nRefCount;
        r.nRefCount = 1;
        r.data = value;
        unlinkFree(nIndex, link);
        ++m_nUsedCount;
        return nIndex;
    }

    void increment(std::uint32_t nIndex) { ++m_storage[nIndex].nRefCount; }

    void decrement(std::uint32_t nIndex)
    {
        Entry& r = m_storage[nIndex];
        if (--r.nRefCount == 0)
            pushFree(nIndex);
    }

    void remove(std::uint32_t nIndex)
    {
        Entry& r = m_storage[nIndex];
        if (r.nRefCount >= 0 && r.nRefCount != _RCV_INVALID_REFCOUNT)
            pushFree(nIndex);
    }

    void clear(bool bKeepMemory = false)
    {
        m_storage.clear(!bKeepMemory);
        m_nUsedCount = 0;
        m_nFreeHead = std::uint32_t(_RCV_INVALID_REFCOUNT);
    }

    // Grows (or, with bAllUsed, sets) the slot count. With bAllUsed every
    // slot counts as used and the caller writes them all; otherwise the new
    // slots go onto the free list, the highest handed out first.
    void resize(std::size_t n, bool bAllUsed = false)
    {
        if (n == size())
            return;
        if (bAllUsed) {
            m_storage.resize(n);
            m_nFreeHead = std::uint32_t(_RCV_INVALID_REFCOUNT);
            m_nUsedCount = n;
            return;
        }
        growOntoFreeList(n);
    }

    std::size_t rebuildFreeList()
    {
        m_nFreeHead = std::uint32_t(_RCV_INVALID_REFCOUNT);
        std::uint32_t last = std::uint32_t(_RCV_INVALID_REFCOUNT);
        const std::size_t n = size();
        for (std::size_t i = 0; i < n; ++i) {
            Entry& r = m_storage[i];
            if (!isFreeCount(r.nRefCount))
                continue;
            r.nRefCount = _RCV_INVALID_REFCOUNT;
            if (last == std::uint32_t(_RCV_INVALID_REFCOUNT))
                m_nFreeHead = std::uint32_t(i);
            else
                m_storage[last].nRefCount = ~std::int32_t(i);
            last = std::uint32_t(i);
        }
        return n;
    }

    // Raw access for compaction and the consistency checker.
    std::int32_t& rawRefCount(std::uint32_t nIndex) { return m_storage[nIndex].nRefCount; }
    std::int32_t rawRefCount(std::uint32_t nIndex) const { return m_storage[nIndex].nRefCount; }
    std::uint32_t freeHead() const { return m_nFreeHead; }
    // Index of the free slot that follows nIndex on the free list.
    std::uint32_t nextFree(std::uint32_t nIndex) const { return decodeLink(m_storage[nIndex].nRefCount); }
    const dvector<Entry>& storage() const { return m_storage; }

    // Iteration over the used indices, ascending; slots added beyond the end
    // seen at begin() are not visited.
    class index_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::uint32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::uint32_t*;
        using reference = std::uint32_t;
        index_iterator(const RefCountedVector* v, std::uint32_t cur, std::uint32_t end)
            : m_v(v), m_cur(cur), m_end(end)
        {
            if (m_cur < m_end) {
                const unsigned bs = m_v->m_storage.blockSize();
                m_block = m_cur / bs;
                m_offset = m_cur % bs;
                m_entry = m_v->m_storage.blockData(m_block) + m_offset;
            }
            skip();
        }
        std::uint32_t operator*() const { return m_cur; }
        index_iterator& operator++()
        {
            step();
            skip();
            return *this;
        }
        bool operator!=(const index_iterator& o) const { return m_cur != o.m_cur; }
        bool operator==(const index_iterator& o) const { return m_cur == o.m_cur; }

    private:
        // Walks the blocks with a pointer: no division per slot.
        void step()
        {
            ++m_cur;
            if (++m_offset == m_v->m_storage.blockSize()) {
                m_offset = 0;
                ++m_block;
                m_entry = m_cur < m_end ? m_v->m_storage.blockData(m_block) : nullptr;
            } else {
                ++m_entry;
            }
        }
        void skip()
        {
            while (m_cur < m_end && (m_entry->nRefCount <= 0 || m_entry->nRefCount == _RCV_INVALID_REFCOUNT))
                step();
        }
        const RefCountedVector* m_v;
        std::uint32_t m_cur;
        std::uint32_t m_end;
        std::size_t m_block = 0;
        unsigned m_offset = 0;
        const Entry* m_entry = nullptr;
    };

    using iterator = index_iterator;
    using const_iterator = index_iterator;

    index_iterator begin() const { return index_iterator(this, 0, std::uint32_t(size())); }
    index_iterator end() const { return index_iterator(this, std::uint32_t(size()), std::uint32_t(size())); }

private:
    static std::uint32_t decodeLink(std::int32_t link)
    {
        return link == _RCV_INVALID_REFCOUNT ? std::uint32_t(_RCV_INVALID_REFCOUNT) : std::uint32_t(~link);
    }
    std::int32_t encodeHead() const
    {
        return m_nFreeHead == std::uint32_t(_RCV_INVALID_REFCOUNT) ? _RCV_INVALID_REFCOUNT
                                                                   : ~std::int32_t(m_nFreeHead);
    }

    void pushFree(std::uint32_t nIndex)
    {
        m_storage[nIndex].nRefCount = encodeHead();
        m_nFreeHead = nIndex;
        --m_nUsedCount;
    }

    void growOntoFreeList(std::size_t n)
    {
        const std::size_t oldSize = size();
        m_storage.resize(n);
        for (std::size_t i = oldSize; i < n; ++i) {
            // Kept blocks may hold records of an earlier life of the list.
            m_storage[i].data = T();
            m_storage[i].nRefCount = encodeHead();
            m_nFreeHead = std::uint32_t(i);
        }
    }

    void unlinkFree(std::uint32_t nIndex, std::int32_t link)
    {
        if (m_nFreeHead == nIndex) {
            m_nFreeHead = decodeLink(link);
            return;
        }
        std::uint32_t cur = m_nFreeHead;
        while (cur != std::uint32_t(_RCV_INVALID_REFCOUNT)) {
            const std::uint32_t next = decodeLink(m_storage[cur].nRefCount);
            if (next == nIndex) {
                m_storage[cur].nRefCount = link;
                return;
            }
            cur = next;
        }
    }

    dvector<Entry> m_storage;
    std::uint64_t m_nUsedCount = 0;
    std::uint32_t m_nFreeHead = std::uint32_t(_RCV_INVALID_REFCOUNT);
};

} // namespace gsk
