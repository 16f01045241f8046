// Interface identities and small bodies of the device-layer classes.
#include "platform/kpx/Kpx/Devices/ADeviceCaps.h"
#include "platform/kpx/Kpx/Devices/AVirtualDevice.h"
#include "platform/kpx/Kpx/Devices/EffectInstance.h"
#include "platform/kpx/Kpx/Devices/IRenderGeom.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Objects/UString.h"

namespace Kpx::Devices {

using namespace Objects;

UString* IRenderGeom::InterfaceID()
{
    static UString* const id = Intern(L"IRenderGeom");
    return id;
}
void* IRenderGeom::GetInterface(const UString* id)
{
    return id == InterfaceID() ? this : IBaseInterface::GetInterface(id);
}

UString* EffectInstance::InterfaceID()
{
    static UString* const id = Intern(L"EffectInstance");
    return id;
}
void* EffectInstance::GetInterface(const UString* id)
{
    return id == InterfaceID() ? this : IBaseInterface::GetInterface(id);
}

int ADeviceCaps::GetCompatibleFormat(int format, int usage, int samples, int) const
{
    if (samples > mMaxSamples) return 0;
    switch (format) {
    case 46: case 52: case 53: case 54: return (usage & 2) ? 0 : format; // 8-bit colour
    case 58: return (usage & 2) ? 0 : format;                             // HDR colour
    case 1: return (usage & 2) ? format : 0;                              // depth
    default: return 0;
    }
}

AVirtualDevice::AVirtualDevice(const UString* api) : mApi(api) { Sys::Register(this); }
AVirtualDevice::~AVirtualDevice() { Sys::Unregister(this); }

UString* AVirtualDevice::InterfaceID()
{
    static UString* const id = Intern(L"AVirtualDevice");
    return id;
}
void* AVirtualDevice::GetInterface(const UString* id)
{
    return id == InterfaceID() ? this : IBaseInterface::GetInterface(id);
}

const UString* AVirtualDevice::Description() const
{
    return Intern((mCaps.AdapterDescription() + L" (" + mApi->Buffer() + L")").c_str());
}

} // namespace Kpx::Devices
