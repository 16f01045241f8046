#include "platform/kpx/Kpx/Devices/AVertexBuffer.h"

#include "platform/kpx/Kpx/Objects/UString.h"

namespace Kpx::Devices {

using namespace Objects;

AVertexBuffer::AVertexBuffer(AVertexFormat* format, int vertexCount)
    : mFormat(format), mCount(vertexCount < 0 ? 0 : vertexCount),
      mData(static_cast<std::size_t>(mCount) * static_cast<std::size_t>(format->Stride()), 0.0f)
{
}

UString* AVertexBuffer::InterfaceID()
{
    static UString* const id = Intern(L"AVertexBuffer");
    return id;
}

void* AVertexBuffer::GetInterface(const UString* id)
{
    return id == InterfaceID() ? this : IBaseInterface::GetInterface(id);
}

float* AVertexBuffer::Lock(int access)
{
    if (mData.empty()) return nullptr;
    mLocks.fetch_add(1);
    if (access & eAccessWrite) mWriteLocked = true;
    return mData.data();
}

void AVertexBuffer::Unlock()
{
    if (mLocks.load() <= 0) return;
    if (mLocks.fetch_sub(1) == 1 && mWriteLocked.exchange(false)) mRevision.fetch_add(1);
}

Box3 AVertexBuffer::ComputeBounds() const
{
    Box3 box;
    const int p = mFormat->PositionOffset();
    if (p < 0) return box;
    const int stride = Stride();
    for (int i = 0; i < mCount; ++i) {
        const float* v = mData.data() + static_cast<std::size_t>(i) * stride + p;
        box.IncludePoint({v[0], v[1], v[2]});
    }
    return box;
}

AVertexBuffer* AVertexBuffer::Duplicate(AVirtualDevice* device) const
{
    auto* copy = new AVertexBuffer(mFormat.get(), mCount);
    copy->mData = mData;
    copy->mFlags = mFlags;
    copy->mDevice = device;
    return copy;
}

} // namespace Kpx::Devices
