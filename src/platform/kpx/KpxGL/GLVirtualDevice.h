#pragma once

#include "platform/kpx/Kpx/Devices/AVirtualDevice.h"

#include <memory>

namespace KpxGL {

// The OpenGL 3.3 core device ("VirtualDeviceGLCore"), drawing offscreen
// through its own context and surface. It is made, and draws, on the GUI
// thread of a QGuiApplication; buffers and textures may be built and
// edited on any thread, since the device uploads their CPU copies lazily
// when it draws them. Calls from another thread draw nothing.
class GLVirtualDevice : public Kpx::Devices::AVirtualDevice {
public:
    static const Kpx::Objects::UString* ApiName();
    // A new device (no references yet), or null without a QGuiApplication,
    // off its thread, or without an OpenGL 3.3 core context.
    static GLVirtualDevice* Create();
    // Makes "VirtualDeviceGLCore" known to Sys::DefaultVirtualDevice.
    static void RegisterBackend(bool preferred);

    ~GLVirtualDevice() override;

    const wchar_t* ClassName() const override { return L"GLVirtualDevice"; }

    void BeginFrame() override;
    void EndFrame() override;
    void SetViewport(int x, int y, int width, int height) override;
    void Clear(std::uint32_t mask, const Kpx::vec4<float>& rgba, float depth, int stencil) override;
    void DrawPrimitives(Kpx::Objects::EPrimitiveType type, int primitiveCount, bool indexed) override;
    void DrawMesh(const Kpx::Devices::SimpleMesh& mesh) override;
    bool ApplyEffect(const Kpx::Devices::ADrawContext& context, Kpx::Devices::EffectInstance* effect,
                     const Kpx::Objects::ADevMatrix& world) override;
    bool ApplyRenderState(const Kpx::Objects::UString* name) override;
    void ApplyDepthBias(float bias, float slopeScaledBias, bool depthEnable) override;
    Kpx::Devices::ATarget* AcquireTarget(int width, int height, int format, int samples, int quality) override;
    bool SetTarget(Kpx::Devices::ATarget* target) override;

    // Buffers and textures held for drawing (released at the end of a frame
    // once nothing else holds them).
    int ResidentResourceCount() const;
    // Waits until the drawing so far is done.
    void Finish();

    struct Impl;

private:
    GLVirtualDevice();
    std::unique_ptr<Impl> d;
};

} // namespace KpxGL
