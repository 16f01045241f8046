#pragma once

#include "platform/kpx/Kpx/Objects/Enums.h"
#include "platform/kpx/Kpx/Objects/SBox3.h"

#include <cstdint>

namespace Kpx::Devices {

class ADrawContext;
class AIndexBuffer;
class AVertexBuffer;
class AVirtualDevice;
class EffectInstance;
class IRenderGeom;

// Drawing outside the scene graph: geometry from plain arrays, a context's
// active geometry, buffers, boxes. Every draw applies the effect with the
// context's world matrix and draws on the context's device.
class DrawManager {
public:
    // The viewport of overlay passes, in pixels.
    struct ViewportRecord {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };

    void VirtualDevice(AVirtualDevice* device) { mDevice = device; }
    AVirtualDevice* VirtualDevice() const { return mDevice; }
    // Geometry given in the draw context's space (its world matrix applies).
    void UseDrawContextSpace(bool on) { mContextSpace = on; }
    bool UseDrawContextSpace() const { return mContextSpace; }
    ViewportRecord& Viewport() { return mViewport; }

    // Primitives from arrays: vertexCount positions (xyz), optional normals
    // (xyz), colours (packed 0xAARRGGBB) and, with texCoordSets 1 or more,
    // texture coordinates (uv); indexCount indices into them (null: the
    // vertices in order). False without a device, effect or vertices, or
    // for an index out of range.
    bool DrawIndexedPrimitive(ADrawContext& context, Objects::EPrimitiveType type, int vertexCount, const float* xyz,
                              EffectInstance* effect, bool unused, const std::uint16_t* indices, int indexCount,
                              const float* normals, const std::uint32_t* colors, int texCoordSets, const float* uv,
                              int unused2);
    bool DrawIndexedPrimitive(ADrawContext& context, Objects::EPrimitiveType type, int vertexCount, const float* xyz,
                              EffectInstance* effect, bool unused, const std::uint32_t* indices, int indexCount,
                              const float* normals, const std::uint32_t* colors, int texCoordSets, const float* uv,
                              int unused2);
    // The context's active geometry with its active effect instance.
    bool StdDraw(ADrawContext& context);
    bool ImmediateDraw(ADrawContext& context, AVertexBuffer* vertices, AIndexBuffer* indices,
                       Objects::EPrimitiveType type, EffectInstance* effect);
    bool DrawEffectPasses(ADrawContext& context, EffectInstance* effect, IRenderGeom* geometry);
    // The twelve edges of a box (lines).
    bool DrawBox(ADrawContext& context, const Objects::SBox3& box, EffectInstance* effect);
    // Buffers are made per draw and kept by the device until the frame
    // ends, so nothing is reserved.
    void ReserveDynamicBufferPool(AVirtualDevice* device, int floats, int blocks, int ways, bool grow)
    {
        (void)device, (void)floats, (void)blocks, (void)ways, (void)grow;
    }

private:
    bool drawArrays(ADrawContext& context, Objects::EPrimitiveType type, int vertexCount, const float* xyz,
                    EffectInstance* effect, const std::uint32_t* indices, int indexCount, const float* normals,
                    const std::uint32_t* colors, const float* uv);

    AVirtualDevice* mDevice = nullptr;
    bool mContextSpace = true;
    ViewportRecord mViewport;
};

} // namespace Kpx::Devices
