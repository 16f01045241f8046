#pragma once

#include <cstdint>
#include <vector>

namespace gsk {

class Image;

// Encoder of image pixels that the caller of a store or restore supplies (the
// scene archive keeps one). The record code never looks inside an encoded run.
class IImageCodec
{
public:
    virtual ~IImageCodec() = default;
    virtual bool SupportsType(std::int32_t nType) = 0;
    virtual bool Encode(const Image& image, std::vector<std::uint8_t>& vOut, std::int32_t nType) = 0;
    virtual void Decode(const std::vector<std::uint8_t>& vBytes, std::int32_t nType, Image& image) = 0;
};

} // namespace gsk
