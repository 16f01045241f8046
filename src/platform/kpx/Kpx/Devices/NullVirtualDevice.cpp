#include "platform/kpx/Kpx/Devices/NullVirtualDevice.h"

#include "platform/kpx/Kpx/Devices/ATarget.h"
#include "platform/kpx/Kpx/Devices/EffectInstance.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Kpx::Devices {

using namespace Objects;

const UString* NullVirtualDevice::ApiName()
{
    static UString* const name = Intern(L"VirtualDeviceNull");
    return name;
}

namespace {
// A CPU raster that Clear fills.
class NullTarget : public ATarget {
public:
    NullTarget(int width, int height, int format, int samples)
        : ATarget(width, height, format, samples),
          mPixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0)
    {
    }
    bool Map(const std::uint8_t*& pixels, int& rowPitch) override
    {
        if (!IsCopyableFormat(Format())) return false;
        pixels = mPixels.data();
        rowPitch = Width() * 4;
        return true;
    }
    void Fill(const vec4<float>& rgba)
    {
        auto byte = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        const std::uint8_t r = byte(rgba.x), g = byte(rgba.y), b = byte(rgba.z), a = byte(rgba.w);
        const std::uint8_t pixel[4] = {IsRGBAOrder(Format()) ? r : b, g, IsRGBAOrder(Format()) ? b : r, a};
        for (std::size_t i = 0; i < mPixels.size(); i += 4) std::copy(pixel, pixel + 4, mPixels.begin() + i);
    }

private:
    std::vector<std::uint8_t> mPixels;
};
} // namespace

NullVirtualDevice::~NullVirtualDevice() = default;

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

void NullVirtualDevice::Clear(std::uint32_t mask, const vec4<float>& rgba, float, int)
{
    if ((mask & eClearColor) && mTarget) static_cast<NullTarget*>(mTarget.get())->Fill(rgba);
    char text[32];
    std::snprintf(text, sizeof text, "Clear 0x%x", static_cast<unsigned>(mask));
    Record(text);
}

void NullVirtualDevice::DrawPrimitives(EPrimitiveType type, int primitiveCount, bool indexed)
{
    Record("Draw " + std::to_string(static_cast<int>(type)) + " " + std::to_string(primitiveCount) +
           (indexed ? " indexed" : ""));
}

bool NullVirtualDevice::ApplyEffect(const ADrawContext&, EffectInstance* effect, const ADevMatrix&)
{
    if (!effect) return false;
    std::string name;
    for (const wchar_t* c = effect->Name() ? effect->Name()->Buffer() : L""; *c; ++c)
        name += static_cast<char>(*c < 128 ? *c : '?');
    Record("Effect " + name);
    return true;
}

void NullVirtualDevice::ApplyDepthBias(float bias, float slopeScaledBias, bool depthEnable)
{
    Record("DepthBias " + std::to_string(bias) + " " + std::to_string(slopeScaledBias) +
           (depthEnable ? " depth" : " no depth"));
}

bool NullVirtualDevice::ApplyRenderState(const UString* name)
{
    std::string text;
    for (const wchar_t* c = name->Buffer(); *c; ++c) text += static_cast<char>(*c);
    Record("State " + text);
    return true;
}

ATarget* NullVirtualDevice::AcquireTarget(int width, int height, int format, int samples, int quality)
{
    if (width <= 0 || height <= 0 || mCaps.GetCompatibleFormat(format, 4, samples, quality) == 0) return nullptr;
    return new NullTarget(width, height, format, samples);
}

bool NullVirtualDevice::SetTarget(ATarget* target)
{
    if (target && !dynamic_cast<NullTarget*>(target)) return false;
    mTarget = target;
    Record(target ? "Target " + std::to_string(target->Width()) + "x" + std::to_string(target->Height()) : "Target none");
    return true;
}

} // namespace Kpx::Devices
