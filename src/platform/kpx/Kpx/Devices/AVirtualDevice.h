#pragma once

#include "platform/kpx/Kpx/Devices/ADeviceCaps.h"
#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"
#include "platform/kpx/Kpx/Objects/Enums.h"

#include <cstdint>

namespace Kpx::Devices {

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

protected:
    ADeviceCaps mCaps;

private:
    const Objects::UString* mApi;
    std::uint32_t mSceneStamp = 0;
};

} // namespace Kpx::Devices
