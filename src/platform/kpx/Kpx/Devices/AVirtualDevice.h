#pragma once

#include "platform/kpx/Kpx/Devices/ADeviceCaps.h"
#include "platform/kpx/Kpx/Devices/StateSetter.h"
#include "platform/kpx/Kpx/Devices/StockEffects.h"
#include "platform/kpx/Kpx/Devices/TextureCache.h"
#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"
#include "platform/kpx/Kpx/Objects/Enums.h"

#include <cstdint>

namespace Kpx::Objects {
class ADevMatrix;
}

namespace Kpx::Devices {

class ADrawContext;
class ATarget;
class SimpleMesh;

// Clear masks.
enum EClearFlags : std::uint32_t { eClearColor = 0x1, eClearDepth = 0x2, eClearStencil = 0x4 };

// A drawing device. Every device alive is listed by Sys::VirtualDevices in
// the order of creation. Back ends derive from it; the base draws nothing.
class AVirtualDevice : public Objects::ARefCounted, public Objects::IBaseInterface {
public:
    explicit AVirtualDevice(const Objects::UString* api);
    ~AVirtualDevice() override;

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"AVirtualDevice"; }
    static Objects::UString* InterfaceID();

    // The back end's interned name, e.g. "VirtualDeviceGLCore".
    const Objects::UString* API() const { return mApi; }
    const ADeviceCaps& Caps() const { return mCaps; }
    // Descriptive text of the device (adapter and back end).
    virtual const Objects::UString* Description() const;
    std::uint32_t SceneStamp() const { return mSceneStamp; }

    virtual void BeginFrame() { ++mSceneStamp; }
    virtual void EndFrame() {}
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void Clear(std::uint32_t mask, const vec4<float>& rgba, float depth, int stencil) = 0;
    // Draws primitives of a mesh whose buffers the device reads through
    // their CPU copies (uploading when their revision moved).
    virtual void DrawPrimitives(Objects::EPrimitiveType type, int primitiveCount, bool indexed) = 0;
    // Draws a mesh with the effect applied last. The base hands its counts
    // to DrawPrimitives.
    virtual void DrawMesh(const SimpleMesh& mesh);
    // Makes an effect instance (and the context's matrices, lights and the
    // world matrix) the one the next draws use. False for a null effect or
    // one the device cannot draw.
    virtual bool ApplyEffect(const ADrawContext& context, EffectInstance* effect, const Objects::ADevMatrix& world);
    // Applies one of the named rasterizer, depth or blend states
    // ("FillCullCCW", "ZLessEqual", "BlendOver", ...) and remembers it in
    // CurrentStates; false for an unknown name.
    bool SetRenderState(const Objects::UString* name);
    static bool IsKnownRenderState(const Objects::UString* name);
    enum EStateSlot { eNoSlot = 0, eRasterSlot = 1, eDepthSlot = 2, eBlendSlot = 3 };
    static EStateSlot RenderStateSlot(const Objects::UString* name);
    // The states applied last.
    const RenderStateSet& CurrentStates() const { return mStates; }
    // Applies a whole set: its named states (the defaults "FillCullCCW",
    // "ZLessEqual", "BlendOff" for slots it leaves empty), then its depth
    // bias and depth switch.
    bool ApplyStates(const RenderStateSet& states);

    // A new target (no references yet) of a colour format the device can
    // read back, or null (unknown format, non-positive size, too many
    // samples). The base makes none.
    virtual ATarget* AcquireTarget(int width, int height, int format, int samples, int quality);
    // Draws into the target from now on (null: the device's own output).
    virtual bool SetTarget(ATarget* target);

    EffectCache& Effects() { return mEffects; }
    TextureCache& Textures() { return mTextures; }
    // Sampler states by filter and address mode.
    static SamplerState SamplerStates(int filter, int address)
    {
        SamplerState s;
        s.filter = filter == SamplerState::eFilterPoint ? SamplerState::eFilterPoint : SamplerState::eFilterLinear;
        s.address = address == SamplerState::eAddressClamp ? SamplerState::eAddressClamp : SamplerState::eAddressWrap;
        return s;
    }

protected:
    // The back end's side of SetRenderState (base: nothing to do).
    virtual bool ApplyRenderState(const Objects::UString* name);
    // The back end's side of a depth bias and the depth switch.
    virtual void ApplyDepthBias(float bias, float slopeScaledBias, bool depthEnable);

    ADeviceCaps mCaps;
    RenderStateSet mStates;
    EffectCache mEffects;
    TextureCache mTextures;

private:
    const Objects::UString* mApi;
    std::uint32_t mSceneStamp = 0;
};

} // namespace Kpx::Devices
