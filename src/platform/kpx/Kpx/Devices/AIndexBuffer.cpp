#include "platform/kpx/Kpx/Devices/AIndexBuffer.h"

#include "platform/kpx/Kpx/Objects/UString.h"

namespace Kpx::Devices {

using namespace Objects;

AIndexBuffer::AIndexBuffer(bool shortIndex, int indexCount) : mShort(shortIndex), mCount(indexCount < 0 ? 0 : indexCount)
{
    if (mShort)
        mShortData.resize(static_cast<std::size_t>(mCount));
    else
        mLongData.resize(static_cast<std::size_t>(mCount));
}

UString* AIndexBuffer::InterfaceID()
{
    static UString* const id = Intern(L"AIndexBuffer");
    return id;
}

void* AIndexBuffer::GetInterface(const UString* id)
{
    return id == InterfaceID() ? this : IBaseInterface::GetInterface(id);
}

void* AIndexBuffer::Lock(int access)
{
    if (mCount == 0) return nullptr;
    mLocks.fetch_add(1);
    if (access & eAccessWrite) mWriteLocked = true;
    return mShort ? static_cast<void*>(mShortData.data()) : static_cast<void*>(mLongData.data());
}

void AIndexBuffer::Unlock()
{
    if (mLocks.load() <= 0) return;
    if (mLocks.fetch_sub(1) == 1 && mWriteLocked.exchange(false)) mRevision.fetch_add(1);
}

std::int64_t AIndexBuffer::IndexAt(int i) const
{
    if (i < 0 || i >= mCount) return -1;
    return mShort ? mShortData[static_cast<std::size_t>(i)] : mLongData[static_cast<std::size_t>(i)];
}

} // namespace Kpx::Devices
