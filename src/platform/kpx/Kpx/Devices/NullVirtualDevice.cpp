#include "platform/kpx/Kpx/Devices/NullVirtualDevice.h"

#include "platform/kpx/Kpx/Objects/UString.h"

#include <cstdio>

namespace Kpx::Devices {

using namespace Objects;

const UString* NullVirtualDevice::ApiName()
{
    static UString* const name = Intern(L"VirtualDeviceNull");
    return name;
}

NullVirtualDevice::NullVirtualDevice() : AVirtualDevice(ApiName())
{
    mCaps.FeatureLevel(ADeviceCaps::eRequiredFeatureLevel);
    mCaps.MaxSamples(1);
    mCaps.AdapterDescription(L"Null device");
}

void NullVirtualDevice::Record(std::string call)
{
    std::lock_guard<std::mutex> guard(mLock);
    mCalls.push_back(std::move(call));
}

std::vector<std::string> NullVirtualDevice::Calls() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mCalls;
}

void NullVirtualDevice::ClearCalls()
{
    std::lock_guard<std::mutex> guard(mLock);
    mCalls.clear();
}

void NullVirtualDevice::BeginFrame()
{
    AVirtualDevice::BeginFrame();
    Record("BeginFrame");
}

void NullVirtualDevice::EndFrame() { Record("EndFrame"); }

void NullVirtualDevice::SetViewport(int x, int y, int width, int height)
{
    Record("Viewport " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
           std::to_string(height));
}

void NullVirtualDevice::Clear(std::uint32_t mask, const vec4<float>&, float, int)
{
    char text[32];
    std::snprintf(text, sizeof text, "Clear 0x%x", static_cast<unsigned>(mask));
    Record(text);
}

void NullVirtualDevice::DrawPrimitives(EPrimitiveType type, int primitiveCount, bool indexed)
{
    Record("Draw " + std::to_string(static_cast<int>(type)) + " " + std::to_string(primitiveCount) +
           (indexed ? " indexed" : ""));
}

} // namespace Kpx::Devices
