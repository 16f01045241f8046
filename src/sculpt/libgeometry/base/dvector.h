#pragma once
// Growable array that allocates in fixed blocks, so that an element never
// moves once created: pools and the mesh keep raw pointers to elements.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

namespace gsk {

// Elements per block when the constructor is given 0: blocks of about 64 KiB.
template <typename T>
struct dvector_default_block_size {
    static constexpr unsigned value = sizeof(T) >= 65536 ? 1u : unsigned(65536 / sizeof(T));
};

template <typename T>
class dvector {
public:
    explicit dvector(unsigned nBlockSize = 0)
        : m_nBlockSize(nBlockSize ? nBlockSize : dvector_default_block_size<T>::value)
        , m_nDivisor(reciprocal(m_nBlockSize))
    {
    }
    virtual ~dvector() { clear(true); }

    dvector(const dvector& other) : m_nBlockSize(other.m_nBlockSize), m_nDivisor(other.m_nDivisor) { copyFrom(other); }
    dvector& operator=(const dvector& other)
    {
        if (this != &other) {
            clear(true);
            m_nBlockSize = other.m_nBlockSize;
            m_nDivisor = other.m_nDivisor;
            copyFrom(other);
        }
        return *this;
    }

    unsigned blockSize() const { return m_nBlockSize; }
    // First element of block b (for sequential walks that avoid dividing).
    const T* blockData(std::size_t b) const { return m_vBlocks[b].pData; }
    std::size_t blockCount() const { return m_vBlocks.size(); }

    std::size_t size() const
    {
        if (m_nCurBlock < 0)
            return 0;
        return std::size_t(m_nCurBlock) * m_nBlockSize + m_vBlocks[std::size_t(m_nCurBlock)].nUsed;
    }
    bool empty() const { return size() == 0; }

    T& operator[](std::size_t i) { return element(i); }
    const T& operator[](std::size_t i) const { return const_cast<dvector*>(this)->element(i); }

    T* push_back()
    {
        if (m_nCurBlock < 0) {
            if (m_vBlocks.empty())
                appendBlock();
            m_nCurBlock = 0;
            m_vBlocks[0].nUsed = 0;
        } else if (m_vBlocks[std::size_t(m_nCurBlock)].nUsed == m_vBlocks[std::size_t(m_nCurBlock)].nCapacity) {
            if (std::size_t(m_nCurBlock) + 1 == m_vBlocks.size())
                appendBlock();
            ++m_nCurBlock;
            m_vBlocks[std::size_t(m_nCurBlock)].nUsed = 0;
        }
        Block& block = m_vBlocks[std::size_t(m_nCurBlock)];
        return &block.pData[block.nUsed++];
    }

    T* push_back(const T& value)
    {
        T* slot = push_back();
        *slot = value;
        return slot;
    }

    void resize(std::size_t n)
    {
        if (n == 0) {
            clear(true);
            return;
        }
        const std::size_t b = n / m_nBlockSize;
        while (m_vBlocks.size() > b + 1) {
            delete[] m_vBlocks.back().pData;
            m_vBlocks.pop_back();
        }
        while (m_vBlocks.size() < b + 1)
            appendBlock();
        for (std::size_t i = 0; i < b; ++i)
            m_vBlocks[i].nUsed = m_nBlockSize;
        m_vBlocks[b].nUsed = n - b * m_nBlockSize;
        m_nCurBlock = int(b);
    }

    void clear(bool bFreeMemory = true)
    {
        for (Block& block : m_vBlocks)
            block.nUsed = 0;
        if (bFreeMemory) {
            for (Block& block : m_vBlocks)
                delete[] block.pData;
            m_vBlocks.clear();
        }
        m_nCurBlock = -1;
    }

    // Iteration in index order: an iterator is the vector and a position,
    // and end() stands at the vector's size.
    template <bool bConst>
    class basic_iterator {
    public:
        using Owner = std::conditional_t<bConst, const dvector, dvector>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<bConst, const T*, T*>;
        using reference = std::conditional_t<bConst, const T&, T&>;

        basic_iterator(Owner* pOwner, std::size_t nIndex) : m_pOwner(pOwner), m_nIndex(nIndex) {}
        reference operator*() const { return (*m_pOwner)[m_nIndex]; }
        pointer operator->() const { return &(*m_pOwner)[m_nIndex]; }
        basic_iterator& operator++()
        {
            ++m_nIndex;
            return *this;
        }
        basic_iterator operator++(int)
        {
            basic_iterator old = *this;
            ++m_nIndex;
            return old;
        }
        bool operator==(const basic_iterator& o) const { return m_nIndex == o.m_nIndex; }
        bool operator!=(const basic_iterator& o) const { return m_nIndex != o.m_nIndex; }
        std::size_t index() const { return m_nIndex; }

    private:
        Owner* m_pOwner;
        std::size_t m_nIndex;
    };
    using iterator = basic_iterator<false>;
    using const_iterator = basic_iterator<true>;

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, size()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    // Bytes held by the blocks and their records.
    std::size_t memoryUsage() const { return m_vBlocks.size() * (std::size_t(m_nBlockSize) * sizeof(T) + 24); }

private:
    // Block sizes are not powers of two, so element access divides. Indices
    // below 2^32 (every mesh ID) use division by multiplication with a
    // precomputed reciprocal, exact for all 32-bit dividends and divisors
    // (Lemire, Kaser, Kurz: "Faster remainder by direct computation", 2019).
    static std::uint64_t reciprocal(unsigned d) { return UINT64_C(0xFFFFFFFFFFFFFFFF) / d + 1; }

    T& element(std::size_t i)
    {
        if (i >> 32) [[unlikely]]
            return m_vBlocks[i / m_nBlockSize].pData[i % m_nBlockSize];
        const std::uint64_t low = m_nDivisor * std::uint64_t(i);
        const std::size_t block = std::size_t((static_cast<unsigned __int128>(m_nDivisor) * i) >> 64);
        const std::size_t offset = std::size_t((static_cast<unsigned __int128>(low) * m_nBlockSize) >> 64);
        return m_vBlocks[block].pData[offset];
    }

    struct Block {
        T* pData;
        std::uint64_t nCapacity;
        std::uint64_t nUsed;
    };

    void appendBlock() { m_vBlocks.push_back(Block{new T[m_nBlockSize](), m_nBlockSize, 0}); }

    void copyFrom(const dvector& other)
    {
        const std::size_t n = other.size();
        if (n == 0)
            return;
        resize(n);
        for (std::size_t i = 0; i < n; ++i)
            (*this)[i] = other[i];
    }

    unsigned m_nBlockSize;
    std::uint64_t m_nDivisor;
    int m_nCurBlock = -1;
    std::vector<Block> m_vBlocks;
};

} // namespace gsk
