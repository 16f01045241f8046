#pragma once

#include "platform/kpx/Kpx/Devices/AVirtualDevice.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"

#include <mutex>
#include <string>
#include <vector>

namespace Kpx::Devices {

// A device without a display: it draws nothing and records each call as a
// line of text ("Clear 0x3", "Draw 4 12 indexed", "Effect Stock_Solid",
// ...), so that scene code can be tested without a GPU. Its targets are
// CPU rasters that only Clear writes (in the target's byte order). Feature
// level 50. API "VirtualDeviceNull".
class NullVirtualDevice : public AVirtualDevice {
public:
    NullVirtualDevice();
    ~NullVirtualDevice() override;

    const wchar_t* ClassName() const override { return L"NullVirtualDevice"; }
    static const Objects::UString* ApiName();

    void BeginFrame() override;
    void EndFrame() override;
    void SetViewport(int x, int y, int width, int height) override;
    void Clear(std::uint32_t mask, const vec4<float>& rgba, float depth, int stencil) override;
    void DrawPrimitives(Objects::EPrimitiveType type, int primitiveCount, bool indexed) override;
    bool ApplyEffect(const ADrawContext& context, EffectInstance* effect, const Objects::ADevMatrix& world) override;
    bool ApplyRenderState(const Objects::UString* name) override;
    void ApplyDepthBias(float bias, float slopeScaledBias, bool depthEnable) override;
    ATarget* AcquireTarget(int width, int height, int format, int samples, int quality) override;
    bool SetTarget(ATarget* target) override;

    std::vector<std::string> Calls() const;
    void ClearCalls();

private:
    void Record(std::string call);
    mutable std::mutex mLock;
    std::vector<std::string> mCalls;
    Objects::AutoPtr<ATarget> mTarget;
};

} // namespace Kpx::Devices
