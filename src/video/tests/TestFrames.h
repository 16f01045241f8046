#pragma once

#include "platform/nvl/common/LMImageT.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testframes {

using Image = Norvel::Esmira::Common::LMImageT<Norvel::Esmira::Common::LMRGBA>;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline Image solidFrame(int width, int height, Rgb colour)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(y, x) = {std::uint8_t(colour.r), std::uint8_t(colour.g), std::uint8_t(colour.b), 255};
    return image;
}

// A red ramp that moves right by two columns a frame, a green ramp from top to
// bottom, and a blue level that changes with the frame number, so that every
// decoded frame can be matched to the frame it came from.
inline Rgb gradientColour(int x, int y, int frame, int width, int height)
{
    return {(x + 2 * frame) * 255 / (width + 2 * 64), y * 255 / (height > 1 ? height - 1 : 1),
            20 + (frame * 7) % 200};
}

inline Image gradientFrame(int width, int height, int frame)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = gradientColour(x, y, frame, width, height);
            // Alpha varies too: the encoder must ignore it.
            image.at(y, x) = {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), std::uint8_t(x * 7)};
        }
    return image;
}

inline Rgb sample(const std::vector<std::uint8_t>& rgba, int width, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

inline int largestChannelError(Rgb a, Rgb b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace testframes
