// A textured model of about a million triangles: how long building its
// render node takes (vertex and index builders, buffers, mesh, node), and
// how many frames a second the OpenGL device draws it offscreen.
#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Devices/ARenderCamera.h"
#include "platform/kpx/Kpx/Devices/ATarget.h"
#include "platform/kpx/Kpx/Devices/IndexBufferBuilder.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Devices/VertexBufferBuilder.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/SceneDraw.h"
#include "platform/kpx/KpxGL/GLVirtualDevice.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Kpx;
using namespace Kpx::Devices;
using namespace Kpx::Objects;

namespace {

// A wavy square grid of side × side vertices: 2 (side − 1)² triangles.
struct GridModel {
    explicit GridModel(int side)
    {
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                const float u = float(i) / float(side - 1), v = float(j) / float(side - 1);
                const float h = 0.05f * std::sin(u * 25.0f) * std::cos(v * 25.0f);
                positions.push_back({u - 0.5f, v - 0.5f, h});
                normals.push_back(vec3<float>(-1.25f * std::cos(u * 25.0f) * std::cos(v * 25.0f),
                                              1.25f * std::sin(u * 25.0f) * std::sin(v * 25.0f), 1.0f)
                                      .Normalized());
                uvs.push_back({u, v});
            }
        for (int j = 0; j + 1 < side; ++j)
            for (int i = 0; i + 1 < side; ++i) {
                const auto a = std::uint32_t(j * side + i), b = a + 1, c = a + std::uint32_t(side), d = c + 1;
                indices.insert(indices.end(), {a, b, d, a, d, c});
            }
    }
    std::vector<vec3<float>> positions, normals;
    std::vector<vec2<float>> uvs;
    std::vector<std::uint32_t> indices;
};

const GridModel& model()
{
    static const GridModel grid(708); // 999,698 triangles
    return grid;
}

Graphics::GeometryNode* buildNode(const GridModel& m, EffectInstance* effect)
{
    VertexBufferBuilder vb;
    vb.SetVertexFormat(Sys::Caches().VertexFormats().Acquire(eVFPosition | eVFNormal | eVFTexCoord0));
    const int n = static_cast<int>(m.positions.size());
    vb.SetVertexCapacity(n);
    vb.AddPositions(n, m.positions.data());
    vb.SetNormals(0, n, m.normals.data());
    vb.SetTexCoord2D(0, 0, n, m.uvs.data());
    IndexBufferBuilder ib(static_cast<int>(m.indices.size()));
    ib.AddIndices(0, static_cast<int>(m.indices.size()), m.indices.data());
    auto* mesh = new SimpleMesh(eTriangleList,
                                vb.ToVertexBuffer(nullptr, eUsageDefault, eAccessReadWrite, eBufferStatic, true),
                                ib.ToIndexBuffer(nullptr, false));
    return new Graphics::GeometryNode(mesh, effect);
}

AutoPtr<TextureInstance> checkerTexture()
{
    const int size = 512;
    std::vector<std::uint8_t> rgba(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &rgba[(y * size + x) * 4];
            const bool dark = ((x / 32) + (y / 32)) % 2 != 0;
            p[0] = dark ? 60 : 230;
            p[1] = dark ? 90 : 200;
            p[2] = dark ? 140 : 170;
            p[3] = 255;
        }
    return AutoPtr<TextureInstance>(new TextureInstance(size, size, rgba.data()));
}

void BM_BuildRenderNode1M(benchmark::State& state)
{
    const GridModel& m = model();
    for (auto _ : state) {
        AutoPtr<Graphics::GeometryNode> node = buildNode(m, nullptr);
        benchmark::DoNotOptimize(node.get());
    }
    state.counters["triangles"] = double(m.indices.size() / 3);
}
BENCHMARK(BM_BuildRenderNode1M)->Unit(benchmark::kMillisecond);

void BM_DrawTextured1MOffscreen(benchmark::State& state)
{
    AutoPtr<KpxGL::GLVirtualDevice> device = KpxGL::GLVirtualDevice::Create();
    if (!device) {
        state.SkipWithError("no OpenGL 3.3 core context (run under xvfb-run)");
        return;
    }
    const int width = 1024, height = 768;
    AutoPtr<ATarget> target = device->AcquireTarget(width, height, eFormatBGRA, 1, 0);
    device->SetTarget(target);
    AutoPtr<ADrawContext> context(new ADrawContext(device));
    context->ViewportSize(width, height);
    ARenderCamera camera;
    camera.LookAt({0.0f, -0.9f, 0.9f}, {0, 0, 0}, {0, 0, 1});
    camera.SetPerspective(0.9f, float(width) / float(height), 0.05f, 10.0f);
    context->SetCamera(camera);
    AutoPtr<BasicMaterialEffectInstance> material =
        InterfaceCast<BasicMaterialEffectInstance>(device->Effects().Acquire(L"Stock_BasicMaterial")->CreateInstance());
    material->BaseTexture(checkerTexture());
    AutoPtr<Graphics::GeometryNode> node = buildNode(model(), material);
    // The first frame uploads the buffers and the texture.
    context->BeginFrame();
    Graphics::DrawNodeTree(*context, node);
    context->EndFrame();
    device->Finish();
    for (auto _ : state) {
        context->BeginFrame();
        device->Clear(eClearColor | eClearDepth, {0.2f, 0.2f, 0.25f, 1.0f}, 1.0f, 0);
        Graphics::DrawNodeTree(*context, node);
        context->EndFrame();
        device->Finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawTextured1MOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
