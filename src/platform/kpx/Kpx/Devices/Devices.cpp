// Interface identities and small bodies of the device-layer classes.
#include "platform/kpx/Kpx/Devices/ADeviceCaps.h"
#include "platform/kpx/Kpx/Devices/AVirtualDevice.h"
#include "platform/kpx/Kpx/Devices/EffectInstance.h"
#include "platform/kpx/Kpx/Devices/IRenderGeom.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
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

void AVirtualDevice::DrawMesh(const SimpleMesh& mesh)
{
    const int count = mesh.PrimitiveCount();
    if (count > 0) DrawPrimitives(mesh.PrimitiveType(), count, mesh.IndexBuffer() != nullptr);
}

bool AVirtualDevice::ApplyEffect(const ADrawContext&, EffectInstance* effect, const ADevMatrix&)
{
    return effect != nullptr;
}

bool AVirtualDevice::IsKnownRenderState(const UString* name)
{
    static const UString* const known[] = {
        Intern(L"FillCullCCW"), Intern(L"WireCullCCW"), Intern(L"FillNoCull"), Intern(L"MSAAFillNoCull"),
        Intern(L"ZLessEqual"),  Intern(L"ZLessEqualNoW"), Intern(L"ZAlways"),  Intern(L"ZOff"),
        Intern(L"BlendOff"),    Intern(L"BlendOver"),   Intern(L"BlendMultOver"),
    };
    for (const UString* k : known)
        if (k == name) return true;
    return false;
}

AVirtualDevice::EStateSlot AVirtualDevice::RenderStateSlot(const UString* name)
{
    if (!IsKnownRenderState(name)) return eNoSlot;
    const std::wstring text = name->Buffer();
    if (text.rfind(L"Blend", 0) == 0) return eBlendSlot;
    if (text[0] == L'Z') return eDepthSlot;
    return eRasterSlot;
}

bool AVirtualDevice::SetRenderState(const UString* name)
{
    switch (RenderStateSlot(name)) {
    case eRasterSlot: mStates.raster = name; break;
    case eDepthSlot: mStates.depth = name; break;
    case eBlendSlot: mStates.blend = name; break;
    default: return false;
    }
    return ApplyRenderState(name);
}

bool AVirtualDevice::ApplyRenderState(const UString*) { return true; }
void AVirtualDevice::ApplyDepthBias(float, float, bool) {}

bool AVirtualDevice::ApplyStates(const RenderStateSet& states)
{
    // A slot never set gets the device's default, so that restoring to it
    // does not leave a later state in place.
    static const UString* const defaults[3] = {Intern(L"FillCullCCW"), Intern(L"ZLessEqual"), Intern(L"BlendOff")};
    const UString* const names[3] = {states.raster, states.depth, states.blend};
    bool ok = true;
    for (int i = 0; i < 3; ++i) ok = SetRenderState(names[i] ? names[i] : defaults[i]) && ok;
    mStates.depthBias = states.depthBias;
    mStates.slopeScaledDepthBias = states.slopeScaledDepthBias;
    mStates.depthEnable = states.depthEnable;
    ApplyDepthBias(states.depthBias, states.slopeScaledDepthBias, states.depthEnable);
    return ok;
}

ATarget* AVirtualDevice::AcquireTarget(int, int, int, int, int) { return nullptr; }
bool AVirtualDevice::SetTarget(ATarget* target) { return target == nullptr; }

const UString* AVirtualDevice::Description() const
{
    return Intern((mCaps.AdapterDescription() + L" (" + mApi->Buffer() + L")").c_str());
}

} // namespace Kpx::Devices
