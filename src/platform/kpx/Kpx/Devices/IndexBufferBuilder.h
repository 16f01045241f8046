#pragma once

#include "platform/kpx/Kpx/Devices/Enums.h"

#include <cstdint>
#include <vector>

namespace Kpx::Devices {

class AIndexBuffer;
class AVirtualDevice;

// Gathers indices (from 16- or 32-bit arrays or triangle by triangle) and
// makes an index buffer of either width.
class IndexBufferBuilder {
public:
    explicit IndexBufferBuilder(int capacity = 64, bool unused = false);

    // Appends count indices, each raised by baseVertex.
    void AddIndices(int baseVertex, int count, const std::uint16_t* indices, int unused = 0);
    void AddIndices(int baseVertex, int count, const std::uint32_t* indices, int unused = 0);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    int Count() const { return static_cast<int>(mIndices.size()); }
    // A new buffer (no references yet), or null when there are no indices,
    // or when 16 bits are asked for and an index does not fit in them.
    AIndexBuffer* ToIndexBuffer(AVirtualDevice* device, bool shortIndex, EResourceUsage usage = eUsageDefault,
                                EAccessFlags access = eAccessKeepCopy, EBufferState state = eBufferStatic,
                                bool keepCopy = false) const;
    void Clear() { mIndices.clear(); }

private:
    std::vector<std::uint32_t> mIndices;
};

} // namespace Kpx::Devices
