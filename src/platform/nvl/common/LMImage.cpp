#include "platform/nvl/common/LMImage.h"

#include <limits>
#include <stdexcept>

namespace Norvel::Esmira::Common {

LMImage::LMImage(std::uint64_t width, std::uint64_t height, std::uint32_t channels,
                 std::uint32_t bitsPerChannel, LMImageType type)
    : m_width(width), m_height(height), m_channels(channels), m_bitsPerChannel(bitsPerChannel), m_type(type)
{
    if (bitsPerChannel % 8 != 0)
        throw std::invalid_argument("LMImage: bits per channel must be a multiple of 8");
    const std::uint64_t line = GetLineLength();
    if (height != 0 && line > std::numeric_limits<std::size_t>::max() / height)
        throw std::length_error("LMImage: image size overflows memory");
    m_data.assign(static_cast<std::size_t>(line * height), 0);
}

LMImage::~LMImage() = default;

std::uint64_t LMImage::GetLineLength() const
{
    return m_width * m_channels * (m_bitsPerChannel / 8);
}

} // namespace Norvel::Esmira::Common
