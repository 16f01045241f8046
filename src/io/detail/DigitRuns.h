#pragma once
// Runs of ASCII decimal digits read eight bytes at a time: where a run ends
// and the value of up to eight digits, without a branch per character.
// Callers fall back to one character at a time within eight bytes of the
// end of their text.

#include <cstdint>
#include <cstring>

namespace Morvik::IO::detail {

// The eight bytes at p, the first in the lowest byte.
inline std::uint64_t eightBytes(const char* p)
{
    std::uint64_t chunk;
    std::memcpy(&chunk, p, sizeof chunk);
    if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) chunk = __builtin_bswap64(chunk);
    return chunk;
}

// How many of the eight bytes, from the first on, are digits (0 to 8). A
// byte below '0' borrows in the subtraction and one above '9' carries in the
// addition, so its top bit flags it; the digits before the first flagged
// byte neither borrow nor carry, so that byte is flagged truly.
inline unsigned leadingDigits(std::uint64_t chunk)
{
    const std::uint64_t flags =
        ((chunk + 0x4646464646464646ull) | (chunk - 0x3030303030303030ull)) & 0x8080808080808080ull;
    return flags == 0 ? 8u : static_cast<unsigned>(__builtin_ctzll(flags)) / 8u;
}

// The value of the first `count` bytes (1 to 8), all digits: they move to
// the top, '0's fill in below them, and pairs, quads and octets of digits
// are combined in three multiplications.
inline std::uint32_t digitsValue(std::uint64_t chunk, unsigned count)
{
    const unsigned padding = 8u * (8u - count);
    if (padding > 0) chunk = (chunk << padding) | (0x3030303030303030ull >> (64u - padding));
    chunk -= 0x3030303030303030ull;
    chunk = chunk * 10 + (chunk >> 8);
    chunk = (((chunk & 0x000000FF000000FFull) * 0x000F424000000064ull) +
             (((chunk >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
            32;
    return static_cast<std::uint32_t>(chunk);
}

} // namespace Morvik::IO::detail
