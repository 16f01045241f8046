#pragma once

#include <cstdint>

namespace Norvel::Esmira::Common {

// One 8-bit RGBA pixel, bytes in the order red, green, blue, alpha. Read as a
// little-endian 32-bit word, red is the lowest byte and alpha the highest.
struct LMRGBA {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    std::uint32_t packed() const
    {
        return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16) | (std::uint32_t(a) << 24);
    }
    static LMRGBA fromPacked(std::uint32_t word)
    {
        return {std::uint8_t(word), std::uint8_t(word >> 8), std::uint8_t(word >> 16), std::uint8_t(word >> 24)};
    }
};
static_assert(sizeof(LMRGBA) == 4, "LMRGBA must be four packed bytes");

} // namespace Norvel::Esmira::Common
