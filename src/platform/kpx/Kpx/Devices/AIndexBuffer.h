#pragma once

#include "platform/kpx/Kpx/Devices/Enums.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Kpx::Devices {

class AVirtualDevice;

// Indices, 16 or 32 bits each, in a CPU copy that Lock hands out for
// reading or editing in place (see AVertexBuffer for upload).
class AIndexBuffer : public Objects::ARefCounted, public Objects::IBaseInterface {
public:
    AIndexBuffer(bool shortIndex, int indexCount);

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"AIndexBuffer"; }
    static Objects::UString* InterfaceID();

    bool HasShortIndex() const { return mShort; }
    int IndexCount() const { return mCount; }
    // unsigned short* or unsigned int* by HasShortIndex; null when empty.
    void* Lock(int access = eAccessReadWrite);
    void Unlock();
    std::uint64_t Revision() const { return mRevision.load(); }
    // Index i widened to 32 bits (no bounds check beyond IndexCount: −1).
    std::int64_t IndexAt(int i) const;
    AVirtualDevice* Device() const { return mDevice; }
    void Device(AVirtualDevice* device) { mDevice = device; }

private:
    bool mShort;
    int mCount;
    std::vector<std::uint16_t> mShortData;
    std::vector<std::uint32_t> mLongData;
    std::atomic<int> mLocks{0};
    std::atomic<bool> mWriteLocked{false};
    std::atomic<std::uint64_t> mRevision{0};
    AVirtualDevice* mDevice = nullptr;
};

} // namespace Kpx::Devices
