#include "platform/kpx/Kpx/Devices/Sys.h"

#include "platform/kpx/Kpx/Devices/AVertexFormat.h"
#include "platform/kpx/Kpx/Devices/NullVirtualDevice.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace Kpx::Devices {

using namespace Objects;

namespace {
AVirtualDevice* makeNullDevice(void*) { return new NullVirtualDevice; }

struct DeviceRegistry {
    std::mutex lock;
    std::map<const UString*, Sys::DeviceFactory> backends;
    const UString* preferred = nullptr;
    std::vector<AVirtualDevice*> devices;
    std::map<std::uint32_t, AutoPtr<AVertexFormat>> formats;
    std::atomic<std::uint32_t> frameStamp{0};
    ACacheManager caches;
    IMemoryQueryHandler* memoryQuery = nullptr;
    double gpuMemoryShare = 0.95;
    bool dualBuffer = false;
    SystemStats stats;
    DrawManager drawing;
    AFileHandler files;
    AImageHandler* images = nullptr;

    DeviceRegistry()
    {
        preferred = NullVirtualDevice::ApiName();
        backends[preferred] = &makeNullDevice;
    }
};

DeviceRegistry& registry()
{
    // Never destroyed: devices released during other libraries' exit still
    // unregister themselves.
    static DeviceRegistry* r = new DeviceRegistry;
    return *r;
}
} // namespace

AVertexFormat* FormatCache::Acquire(std::uint32_t code)
{
    if (!AVertexFormat::IsSupported(code) || !(code & eVFPosition)) return nullptr;
    DeviceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    AutoPtr<AVertexFormat>& slot = r.formats[code];
    if (!slot) slot = new AVertexFormat(code);
    return slot.get();
}

AVirtualDevice* DeviceList::operator[](int i) const
{
    return i >= 0 && i < Count() ? mDevices[static_cast<std::size_t>(i)] : nullptr;
}

AVirtualDevice* Sys::DefaultVirtualDevice(void* window, const UString* api, bool)
{
    DeviceFactory factory = nullptr;
    {
        DeviceRegistry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const UString* name = (api && !api->IsEmpty()) ? api : r.preferred;
        auto it = r.backends.find(name);
        if (it == r.backends.end()) return nullptr;
        factory = it->second;
    }
    return factory(window);
}

void Sys::RegisterDeviceBackend(const UString* api, DeviceFactory factory, bool preferred)
{
    if (!api || !factory) return;
    DeviceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.backends[api] = factory;
    if (preferred) r.preferred = api;
}

DeviceList Sys::VirtualDevices()
{
    DeviceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return DeviceList(r.devices);
}

ACacheManager& Sys::Caches() { return registry().caches; }
std::uint32_t Sys::FrameStamp() { return registry().frameStamp.load(); }
void Sys::AdvanceFrameStamp() { registry().frameStamp.fetch_add(1); }

void Sys::MemoryQueryHandler(IMemoryQueryHandler* handler)
{
    IMemoryQueryHandler* old = nullptr;
    {
        DeviceRegistry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        old = r.memoryQuery;
        r.memoryQuery = handler;
    }
    if (old && old != handler) old->Delete();
}

IMemoryQueryHandler* Sys::MemoryQueryHandler()
{
    DeviceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.memoryQuery;
}

void Sys::GPUMemoryLimitPercent(double share)
{
    if (!(share > 0.0 && share <= 1.0)) return;
    DeviceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.gpuMemoryShare = share;
}

double Sys::GPUMemoryLimitPercent()
{
    DeviceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.gpuMemoryShare;
}

void Sys::EnableDualBufferMode(bool on)
{
    DeviceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.dualBuffer = on;
}

bool Sys::DualBufferMode()
{
    DeviceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.dualBuffer;
}

SystemStats& Sys::Stats() { return registry().stats; }
DrawManager& Sys::Drawing() { return registry().drawing; }
AFileHandler& Sys::FileHandler() { return registry().files; }

void Sys::ImageHandler(AImageHandler* handler)
{
    DeviceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.images = handler;
}

AImageHandler* Sys::ImageHandler()
{
    DeviceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.images;
}

void Sys::Register(AVirtualDevice* device)
{
    DeviceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.devices.push_back(device);
}

void Sys::Unregister(AVirtualDevice* device)
{
    DeviceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.devices.erase(std::remove(r.devices.begin(), r.devices.end(), device), r.devices.end());
}

} // namespace Kpx::Devices
