#pragma once

#include "platform/kpx/Kpx/Devices/AVertexFormat.h"
#include "platform/kpx/Kpx/Devices/Enums.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"
#include "platform/kpx/Kpx/Objects/Box3.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Kpx::Devices {

class AVirtualDevice;

// Vertices in a CPU copy laid out by a vertex format. Lock hands out the
// copy itself (so that meshes built on one thread can be read or edited on
// another); a device uploads it lazily, when Revision has moved since its
// last upload.
class AVertexBuffer : public Objects::ARefCounted, public Objects::IBaseInterface {
public:
    // Flag set on buffers completed by a builder.
    static constexpr std::uint32_t eBuilt = 0x100;

    AVertexBuffer(AVertexFormat* format, int vertexCount);

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"AVertexBuffer"; }
    static Objects::UString* InterfaceID();

    AVertexFormat* Format() const { return mFormat.get(); }
    int VertexCount() const { return mCount; }
    // Floats from one vertex to the next.
    int Stride() const { return mFormat->Stride(); }
    int MinimumHardwareFloats() const { return mCount * Stride(); }
    std::uint32_t Flags() const { return mFlags; }
    void Flags(std::uint32_t flags) { mFlags = flags; }

    // The vertex data, or null for an empty buffer. Locks nest; an Unlock
    // after a lock that may write moves Revision.
    float* Lock(int access = eAccessReadWrite);
    void Unlock();
    bool IsLocked() const { return mLocks.load() > 0; }
    std::uint64_t Revision() const { return mRevision.load(); }

    // Box of all positions (empty without positions or vertices).
    Objects::Box3 ComputeBounds() const;
    // A new buffer with a copy of the vertices (for the given device).
    AVertexBuffer* Duplicate(AVirtualDevice* device) const;
    AVirtualDevice* Device() const { return mDevice; }
    void Device(AVirtualDevice* device) { mDevice = device; }

private:
    Objects::AutoPtr<AVertexFormat> mFormat;
    int mCount;
    std::vector<float> mData;
    std::uint32_t mFlags = 0;
    std::atomic<int> mLocks{0};
    std::atomic<bool> mWriteLocked{false};
    std::atomic<std::uint64_t> mRevision{0};
    AVirtualDevice* mDevice = nullptr;
};

} // namespace Kpx::Devices
