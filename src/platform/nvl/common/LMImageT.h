#pragma once

#include "platform/nvl/common/LMImage.h"
#include "platform/nvl/common/LMRGBA.h"

#include <cstdint>

namespace Norvel::Esmira::Common {

template <class Pixel>
class LMImageT;

// An image of 8-bit RGBA pixels: width × height pixels of four bytes, rows of
// width × 4 bytes without padding, row 0 at the top.
template <>
class LMImageT<LMRGBA> : public LMImage {
public:
    LMImageT(std::uint64_t width, std::uint64_t height)
        : LMImage(width, height, 4, 8, LMImageType::RGBA) {}
    // Converts any generic image (gray, gray+alpha, RGB, RGBA; 8 or 16 bits per
    // channel) to 8-bit RGBA; missing alpha becomes 255.
    explicit LMImageT(const LMImage& source);
    ~LMImageT() override;

    LMRGBA* GetPixels() { return reinterpret_cast<LMRGBA*>(GetData()); }
    const LMRGBA* GetPixels() const { return reinterpret_cast<const LMRGBA*>(GetData()); }
    LMRGBA* GetRow(std::uint64_t row) { return GetPixels() + row * m_width; }
    const LMRGBA* GetRow(std::uint64_t row) const { return GetPixels() + row * m_width; }

    LMRGBA& at(std::uint64_t row, std::uint64_t column) { return GetRow(row)[column]; }
    const LMRGBA& at(std::uint64_t row, std::uint64_t column) const { return GetRow(row)[column]; }
    // The pixel as a packed word: red in the lowest byte, then green, blue, alpha.
    std::uint32_t pixel(std::uint64_t row, std::uint64_t column) const { return at(row, column).packed(); }
};

} // namespace Norvel::Esmira::Common
