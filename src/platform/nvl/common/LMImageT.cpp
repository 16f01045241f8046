#include "platform/nvl/common/LMImageT.h"

#include <stdexcept>
#include <string>

namespace Norvel::Esmira::Common {
namespace {

std::uint8_t readChannel(const std::uint8_t* p, std::uint32_t bytesPerChannel)
{
    if (bytesPerChannel == 1)
        return p[0];
    // Wider channels are stored little-endian; keep the most significant byte.
    return p[bytesPerChannel - 1];
}

} // namespace

LMImageT<LMRGBA>::LMImageT(const LMImage& source)
    : LMImage(source.GetWidth(), source.GetHeight(), 4, 8, LMImageType::RGBA)
{
    const std::uint32_t channels = source.GetNumChannel();
    const std::uint32_t bits = source.GetNumBitsPerChannel();
    if (channels < 1 || channels > 4 || bits == 0 || bits % 8 != 0)
        throw std::invalid_argument("LMImageT<LMRGBA>: cannot convert an image of " + std::to_string(channels) +
                                    " channels of " + std::to_string(bits) + " bits");
    const std::uint32_t bytesPerChannel = bits / 8;
    const std::uint64_t sourceLine = source.GetLineLength();
    if (sourceLine * source.GetHeight() > source.GetDataSize())
        throw std::invalid_argument("LMImageT<LMRGBA>: source image holds fewer bytes than its size needs");

    for (std::uint64_t row = 0; row < m_height; ++row) {
        const std::uint8_t* in = source.GetData() + row * sourceLine;
        LMRGBA* out = GetRow(row);
        for (std::uint64_t col = 0; col < m_width; ++col, in += channels * bytesPerChannel) {
            auto c = [&](std::uint32_t i) { return readChannel(in + i * bytesPerChannel, bytesPerChannel); };
            switch (channels) {
            case 1: out[col] = {c(0), c(0), c(0), 255}; break;
            case 2: out[col] = {c(0), c(0), c(0), c(1)}; break;
            case 3: out[col] = {c(0), c(1), c(2), 255}; break;
            default: out[col] = {c(0), c(1), c(2), c(3)}; break;
            }
        }
    }
}

LMImageT<LMRGBA>::~LMImageT() = default;

} // namespace Norvel::Esmira::Common
