#include "platform/kpx/Kpx/Devices/IndexBufferBuilder.h"

#include "platform/kpx/Kpx/Devices/AIndexBuffer.h"

namespace Kpx::Devices {

IndexBufferBuilder::IndexBufferBuilder(int capacity, bool)
{
    if (capacity > 0) mIndices.reserve(static_cast<std::size_t>(capacity));
}

void IndexBufferBuilder::AddIndices(int baseVertex, int count, const std::uint16_t* indices, int)
{
    if (!indices) return;
    for (int i = 0; i < count; ++i) mIndices.push_back(static_cast<std::uint32_t>(indices[i]) + static_cast<std::uint32_t>(baseVertex));
}

void IndexBufferBuilder::AddIndices(int baseVertex, int count, const std::uint32_t* indices, int)
{
    if (!indices) return;
    for (int i = 0; i < count; ++i) mIndices.push_back(indices[i] + static_cast<std::uint32_t>(baseVertex));
}

void IndexBufferBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    mIndices.insert(mIndices.end(), {a, b, c});
}

AIndexBuffer* IndexBufferBuilder::ToIndexBuffer(AVirtualDevice* device, bool shortIndex, EResourceUsage, EAccessFlags,
                                                EBufferState, bool) const
{
    if (mIndices.empty()) return nullptr;
    if (shortIndex)
        for (std::uint32_t i : mIndices)
            if (i > 0xFFFFu) return nullptr;
    auto* buffer = new AIndexBuffer(shortIndex, Count());
    void* data = buffer->Lock(eAccessWrite);
    if (shortIndex) {
        auto* out = static_cast<std::uint16_t*>(data);
        for (std::size_t i = 0; i < mIndices.size(); ++i) out[i] = static_cast<std::uint16_t>(mIndices[i]);
    } else {
        auto* out = static_cast<std::uint32_t*>(data);
        for (std::size_t i = 0; i < mIndices.size(); ++i) out[i] = mIndices[i];
    }
    buffer->Unlock();
    buffer->Device(device);
    return buffer;
}

} // namespace Kpx::Devices
