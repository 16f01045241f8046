#pragma once

#include "platform/kpx/Kpx/Devices/DrawManager.h"
#include "platform/kpx/Kpx/Devices/Services.h"

#include <cstdint>
#include <vector>

namespace Kpx::Objects {
class UString;
}

namespace Kpx::Devices {

class AVertexFormat;
class AVirtualDevice;

// Vertex formats by code, shared process-wide.
class FormatCache {
public:
    // The one format of a code (held by the cache), or null for a code with
    // unknown elements or without position.
    AVertexFormat* Acquire(std::uint32_t code);
};

class ACacheManager {
public:
    FormatCache& VertexFormats() { return mFormats; }

private:
    FormatCache mFormats;
};

// A snapshot of the devices alive; an index out of range answers null, so
// that "the first device" of a process without one is simply absent.
class DeviceList {
public:
    explicit DeviceList(std::vector<AVirtualDevice*> devices) : mDevices(std::move(devices)) {}
    AVirtualDevice* operator[](int i) const;
    int Count() const { return static_cast<int>(mDevices.size()); }

private:
    std::vector<AVirtualDevice*> mDevices;
};

// Process-wide entry points of the device layer.
class Sys {
public:
    using DeviceFactory = AVirtualDevice* (*)(void* window);

    // Makes a device of the back end named by api, or of the preferred back
    // end when api is null or empty; null for an unknown name or a back end
    // that fails. The null back end ("VirtualDeviceNull") is always known
    // and is the preferred one until another registers as preferred.
    static AVirtualDevice* DefaultVirtualDevice(void* window, const Objects::UString* api, bool unused = false);
    static void RegisterDeviceBackend(const Objects::UString* api, DeviceFactory factory, bool preferred);
    static DeviceList VirtualDevices();
    static ACacheManager& Caches();
    static std::uint32_t FrameStamp();
    static void AdvanceFrameStamp();

    // The memory query (null until installed); the layer owns it and
    // deletes a replaced one through its Delete.
    static void MemoryQueryHandler(IMemoryQueryHandler* handler);
    static IMemoryQueryHandler* MemoryQueryHandler();
    // Share of device memory the layer may fill (0 to 1; default 0.95).
    static void GPUMemoryLimitPercent(double share);
    static double GPUMemoryLimitPercent();
    // Draw into a back raster and present it at the end of a frame.
    static void EnableDualBufferMode(bool on);
    static bool DualBufferMode();
    static SystemStats& Stats();
    static DrawManager& Drawing();
    static AFileHandler& FileHandler();
    // The image reader and writer (null until one is installed; not owned).
    static void ImageHandler(AImageHandler* handler);
    static AImageHandler* ImageHandler();

private:
    friend class AVirtualDevice;
    static void Register(AVirtualDevice* device);
    static void Unregister(AVirtualDevice* device);
};

} // namespace Kpx::Devices
