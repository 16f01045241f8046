#include "platform/kpx/Kpx/Devices/VertexBufferBuilder.h"

#include "platform/kpx/Kpx/Devices/AVertexBuffer.h"

#include <algorithm>
#include <cstring>

namespace Kpx::Devices {

using namespace Objects;

VertexBufferBuilder::VertexBufferBuilder() = default;
VertexBufferBuilder::~VertexBufferBuilder() = default;

void VertexBufferBuilder::SetVertexFormat(AVertexFormat* format) { mFormat = format; }

void VertexBufferBuilder::SetVertexCapacity(int count)
{
    if (count > 0) mPositions.reserve(static_cast<std::size_t>(count));
}

void VertexBufferBuilder::AddPositions(int count, const vec3<float>* positions)
{
    if (count <= 0 || !positions) return;
    mPositions.insert(mPositions.end(), positions, positions + count);
}

namespace {
template <class T>
bool writeRange(std::vector<T>& target, std::size_t vertexCount, int start, int count, const T* values)
{
    if (!values || start < 0 || count < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(count) > vertexCount)
        return false;
    target.resize(vertexCount);
    std::copy(values, values + count, target.begin() + start);
    return true;
}
} // namespace

bool VertexBufferBuilder::SetNormals(int start, int count, const vec3<float>* normals)
{
    return writeRange(mNormals, mPositions.size(), start, count, normals);
}

bool VertexBufferBuilder::SetTexCoord2D(int set, int start, int count, const vec2<float>* uvs)
{
    return set == 0 && writeRange(mUVs, mPositions.size(), start, count, uvs);
}

bool VertexBufferBuilder::SetColors(int start, int count, const std::uint32_t* colors)
{
    return writeRange(mColors, mPositions.size(), start, count, colors);
}

AVertexBuffer* VertexBufferBuilder::ToVertexBuffer(AVirtualDevice* device, EResourceUsage, EAccessFlags, EBufferState,
                                                   bool) const
{
    if (!mFormat || mFormat->PositionOffset() < 0 || mPositions.empty()) return nullptr;
    const int n = static_cast<int>(mPositions.size());
    auto* buffer = new AVertexBuffer(mFormat.get(), n);
    float* data = buffer->Lock(eAccessWrite);
    const int stride = mFormat->Stride();
    for (int i = 0; i < n; ++i) {
        float* v = data + static_cast<std::size_t>(i) * stride;
        const std::size_t k = static_cast<std::size_t>(i);
        std::memcpy(v + mFormat->PositionOffset(), &mPositions[k], sizeof(vec3<float>));
        if (mFormat->NormalOffset() >= 0 && k < mNormals.size())
            std::memcpy(v + mFormat->NormalOffset(), &mNormals[k], sizeof(vec3<float>));
        if (mFormat->TexCoordOffset() >= 0 && k < mUVs.size())
            std::memcpy(v + mFormat->TexCoordOffset(), &mUVs[k], sizeof(vec2<float>));
        if (mFormat->ColorOffset() >= 0 && k < mColors.size())
            std::memcpy(v + mFormat->ColorOffset(), &mColors[k], sizeof(std::uint32_t));
    }
    buffer->Unlock();
    buffer->Flags(buffer->Flags() | AVertexBuffer::eBuilt);
    buffer->Device(device);
    return buffer;
}

void VertexBufferBuilder::Clear()
{
    mPositions.clear();
    mNormals.clear();
    mUVs.clear();
    mColors.clear();
}

} // namespace Kpx::Devices
