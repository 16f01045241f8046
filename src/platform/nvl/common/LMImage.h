#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Norvel::Esmira::Common {

enum class LMImageType : std::int32_t { Unknown = 0, Gray = 1, GrayAlpha = 2, RGB = 3, RGBA = 4 };

// A generic image: width × height pixels of GetNumChannel() channels of
// GetNumBitsPerChannel() bits each, rows packed without padding, row 0 at the
// top. Channel order is red, green, blue, alpha (gray, alpha for two).
class LMImage {
public:
    LMImage() = default;
    LMImage(std::uint64_t width, std::uint64_t height, std::uint32_t channels,
            std::uint32_t bitsPerChannel, LMImageType type);
    virtual ~LMImage();

    std::uint64_t GetWidth() const { return m_width; }
    std::uint64_t GetHeight() const { return m_height; }
    virtual std::uint64_t GetLineLength() const; // bytes per row
    virtual std::uint32_t GetNumBitsPerChannel() const { return m_bitsPerChannel; }
    virtual std::uint32_t GetNumChannel() const { return m_channels; }
    virtual LMImageType GetType() const { return m_type; }

    std::uint8_t* GetData() { return m_data.data(); }
    const std::uint8_t* GetData() const { return m_data.data(); }
    std::size_t GetDataSize() const { return m_data.size(); }

protected:
    std::uint64_t m_width = 0;
    std::uint64_t m_height = 0;
    std::uint32_t m_channels = 0;
    std::uint32_t m_bitsPerChannel = 0;
    LMImageType m_type = LMImageType::Unknown;
    std::vector<std::uint8_t> m_data;
};

} // namespace Norvel::Esmira::Common
