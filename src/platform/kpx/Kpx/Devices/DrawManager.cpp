#include "platform/kpx/Kpx/Devices/DrawManager.h"

#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Devices/AVirtualDevice.h"
#include "platform/kpx/Kpx/Devices/IndexBufferBuilder.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Devices/VertexBufferBuilder.h"

#include <vector>

namespace Kpx::Devices {

using namespace Objects;

namespace {
AVirtualDevice* deviceOf(const ADrawContext& context, AVirtualDevice* fallback)
{
    return context.VirtualDevice() ? context.VirtualDevice() : fallback;
}

bool drawMesh(ADrawContext& context, AVirtualDevice* device, IRenderGeom& geometry, EffectInstance* effect)
{
    if (!device || !effect) return false;
    if (!device->ApplyEffect(context, effect, context.WorldMatrix())) return false;
    geometry.Draw(device);
    return true;
}
} // namespace

bool DrawManager::drawArrays(ADrawContext& context, EPrimitiveType type, int vertexCount, const float* xyz,
                             EffectInstance* effect, const std::uint32_t* indices, int indexCount,
                             const float* normals, const std::uint32_t* colors, const float* uv)
{
    if (vertexCount <= 0 || !xyz || !effect) return false;
    std::uint32_t code = eVFPosition;
    if (normals) code |= eVFNormal;
    if (colors) code |= eVFColor;
    if (uv) code |= eVFTexCoord0;
    VertexBufferBuilder vb;
    vb.SetVertexFormat(Sys::Caches().VertexFormats().Acquire(code));
    vb.AddPositions(vertexCount, reinterpret_cast<const vec3<float>*>(xyz));
    if (normals) vb.SetNormals(0, vertexCount, reinterpret_cast<const vec3<float>*>(normals));
    if (colors) vb.SetColors(0, vertexCount, colors);
    if (uv) vb.SetTexCoord2D(0, 0, vertexCount, reinterpret_cast<const vec2<float>*>(uv));
    AutoPtr<AIndexBuffer> ib;
    if (indices && indexCount > 0) {
        for (int i = 0; i < indexCount; ++i)
            if (indices[i] >= static_cast<std::uint32_t>(vertexCount)) return false;
        IndexBufferBuilder builder(indexCount);
        builder.AddIndices(0, indexCount, indices);
        ib = builder.ToIndexBuffer(nullptr, vertexCount <= 65535);
    }
    AutoPtr<SimpleMesh> mesh(new SimpleMesh(type, vb.ToVertexBuffer(nullptr, eUsageDynamic, eAccessWrite, eBufferStatic, false), ib));
    return drawMesh(context, deviceOf(context, mDevice), *mesh, effect);
}

bool DrawManager::DrawIndexedPrimitive(ADrawContext& context, EPrimitiveType type, int vertexCount, const float* xyz,
                                       EffectInstance* effect, bool, const std::uint16_t* indices, int indexCount,
                                       const float* normals, const std::uint32_t* colors, int texCoordSets,
                                       const float* uv, int)
{
    std::vector<std::uint32_t> wide;
    if (indices) wide.assign(indices, indices + std::max(0, indexCount));
    return drawArrays(context, type, vertexCount, xyz, effect, indices ? wide.data() : nullptr, indexCount, normals,
                      colors, texCoordSets > 0 ? uv : nullptr);
}

bool DrawManager::DrawIndexedPrimitive(ADrawContext& context, EPrimitiveType type, int vertexCount, const float* xyz,
                                       EffectInstance* effect, bool, const std::uint32_t* indices, int indexCount,
                                       const float* normals, const std::uint32_t* colors, int texCoordSets,
                                       const float* uv, int)
{
    return drawArrays(context, type, vertexCount, xyz, effect, indices, indexCount, normals, colors,
                      texCoordSets > 0 ? uv : nullptr);
}

bool DrawManager::StdDraw(ADrawContext& context)
{
    IRenderGeom* geometry = context.ActiveGeometry();
    if (!geometry) return false;
    return drawMesh(context, deviceOf(context, mDevice), *geometry, context.ActiveEffectInstance());
}

bool DrawManager::ImmediateDraw(ADrawContext& context, AVertexBuffer* vertices, AIndexBuffer* indices,
                                EPrimitiveType type, EffectInstance* effect)
{
    if (!vertices) return false;
    AutoPtr<SimpleMesh> mesh(new SimpleMesh(type, vertices, indices));
    return drawMesh(context, deviceOf(context, mDevice), *mesh, effect);
}

bool DrawManager::DrawEffectPasses(ADrawContext& context, EffectInstance* effect, IRenderGeom* geometry)
{
    return geometry && drawMesh(context, deviceOf(context, mDevice), *geometry, effect);
}

bool DrawManager::DrawBox(ADrawContext& context, const SBox3& box, EffectInstance* effect)
{
    if (box.IsEmpty()) return false;
    float corners[24];
    for (int c = 0; c < 8; ++c) {
        const vec3<double> p = box[c];
        corners[3 * c] = static_cast<float>(p.x);
        corners[3 * c + 1] = static_cast<float>(p.y);
        corners[3 * c + 2] = static_cast<float>(p.z);
    }
    // Edges join corners that differ in one bit.
    std::uint32_t edges[24];
    int n = 0;
    for (std::uint32_t c = 0; c < 8; ++c)
        for (std::uint32_t bit : {1u, 2u, 4u})
            if (!(c & bit)) {
                edges[n++] = c;
                edges[n++] = c | bit;
            }
    return drawArrays(context, eLineList, 8, corners, effect, edges, n, nullptr, nullptr, nullptr);
}

} // namespace Kpx::Devices
