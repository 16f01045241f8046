#pragma once
// A bit set over IDs: bit i lives in 32-bit word i / 32 at position i % 32.
// Sized explicitly (no growth on Set); indices at or above Size() are the
// caller's mistake.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gsk {

class BitSet
{
public:
    BitSet() = default;
    // n bits, all clear.
    explicit BitSet(std::size_t n) { Resize(n); }
    virtual ~BitSet() = default;

    // New bits are clear; bits beyond the new size are dropped.
    void Resize(std::size_t n)
    {
        m_vWords.resize((n + 31) / 32, 0u);
        m_nBits = n;
        if (n % 32 != 0)
            m_vWords.back() &= (1u << (n % 32)) - 1u;
    }
    std::size_t Size() const { return m_nBits; }

    void Set(std::size_t i) { m_vWords[i / 32] |= 1u << (i % 32); }
    void Clear(std::size_t i) { m_vWords[i / 32] &= ~(1u << (i % 32)); }
    bool Test(std::size_t i) const { return (m_vWords[i / 32] >> (i % 32)) & 1u; }
    // Clears every bit, keeping the size.
    void ClearAll() { m_vWords.assign(m_vWords.size(), 0u); }

    const std::vector<std::uint32_t>& Words() const { return m_vWords; }

private:
    std::vector<std::uint32_t> m_vWords;
    std::size_t m_nBits = 0;
};

} // namespace gsk
