#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Devices/ARenderCamera.h"
#include "platform/kpx/Kpx/Devices/ATarget.h"
#include "platform/kpx/Kpx/Devices/DrawManager.h"
#include "platform/kpx/Kpx/Devices/IndexBufferBuilder.h"
#include "platform/kpx/Kpx/Devices/NullVirtualDevice.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Devices/StateSetter.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Devices/VertexBufferBuilder.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"
#include "platform/kpx/Kpx/Graphics/SceneDraw.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace Kpx;
using namespace Kpx::Devices;
using namespace Kpx::Graphics;
using namespace Kpx::Objects;

namespace {

SimpleMesh* triangle()
{
    VertexBufferBuilder vb;
    vb.SetVertexFormat(Sys::Caches().VertexFormats().Acquire(eVFPosition));
    const vec3<float> p[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    vb.AddPositions(3, p);
    IndexBufferBuilder ib;
    ib.AddTriangle(0, 1, 2);
    return new SimpleMesh(eTriangleList, vb.ToVertexBuffer(nullptr, eUsageDefault, eAccessReadWrite, eBufferStatic, true),
                          ib.ToIndexBuffer(nullptr, true));
}

EffectInstance* instanceOf(AVirtualDevice& device, const wchar_t* name)
{
    ARenderEffect* effect = device.Effects().Acquire(name);
    return effect ? effect->CreateInstance() : nullptr;
}

TEST(NullDrawTest, TargetsKeepTheByteOrderOfTheirFormat)
{
    AutoPtr<NullVirtualDevice> device(new NullVirtualDevice);
    struct Case {
        int format;
        std::array<int, 4> bytes;
    };
    // Clear colour (1, 0.6, 0.2, 1): R, G, B, A for 46/54, B, G, R, A for 52/53.
    for (const Case& c : {Case{eFormatRGBA, {255, 153, 51, 255}}, Case{eFormatRGBA2, {255, 153, 51, 255}},
                          Case{eFormatBGRA, {51, 153, 255, 255}}, Case{eFormatBGRX, {51, 153, 255, 255}}}) {
        AutoPtr<ATarget> target = device->AcquireTarget(4, 2, c.format, 1, 0);
        ASSERT_TRUE(target) << c.format;
        ASSERT_TRUE(device->SetTarget(target));
        device->Clear(eClearColor, {1.0f, 0.6f, 0.2f, 1.0f}, 1.0f, 0);
        const std::uint8_t* p = nullptr;
        int pitch = 0;
        ASSERT_TRUE(target->Map(p, pitch));
        EXPECT_EQ(pitch, 16);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p[pitch + 12 + i], c.bytes[static_cast<std::size_t>(i)]) << c.format;
    }
    EXPECT_FALSE(device->AcquireTarget(4, 4, eFormatDepth, 1, 0));
    EXPECT_FALSE(device->AcquireTarget(0, 4, eFormatRGBA, 1, 0));
    EXPECT_FALSE(device->AcquireTarget(4, 4, eFormatRGBA, 4, 0)); // no multisampling
    AutoPtr<ATarget> hdr = device->AcquireTarget(4, 4, eFormatHDR, 1, 0);
    const std::uint8_t* p = nullptr;
    int pitch = 0;
    ASSERT_TRUE(hdr);
    EXPECT_FALSE(hdr->Map(p, pitch));
}

TEST(NullDrawTest, StockEffectsAndTheirTransparency)
{
    AutoPtr<NullVirtualDevice> device(new NullVirtualDevice);
    EXPECT_EQ(device->Effects().Acquire(L"Stock_Unknown"), nullptr);
    AutoPtr<EffectInstance> solid = instanceOf(*device, L"Stock_Solid");
    AutoPtr<EffectInstance> solidT = instanceOf(*device, L"Stock_SolidT");
    AutoPtr<EffectInstance> basic = instanceOf(*device, L"Stock_BasicMaterial");
    ASSERT_TRUE(InterfaceCast<SolidEffectInstance>(solid.get()));
    ASSERT_TRUE(InterfaceCast<SolidEffectInstance>(solidT.get()));
    ASSERT_TRUE(InterfaceCast<BasicMaterialEffectInstance>(basic.get()));
    EXPECT_EQ(solid->Effect(), device->Effects().Acquire(L"Stock_Solid"));
    EXPECT_EQ(solid->Name(), Intern(L"Stock_Solid"));

    EXPECT_FALSE(solid->IsTransparent());
    EXPECT_TRUE(solidT->IsTransparent());
    auto* s = InterfaceCast<SolidEffectInstance>(solid.get());
    s->Opacity(0.5f);
    EXPECT_TRUE(solid->IsTransparent());
    s->Opacity(1.0f);
    s->TextureMap(new TextureInstance(1, 1));
    EXPECT_FALSE(solid->IsTransparent());
    EXPECT_EQ(solid->TextureCount(), 1);
    s->TextureAlphaFlag(true);
    EXPECT_TRUE(solid->IsTransparent());
}

TEST(NullDrawTest, NodeTreesDrawVisibleItemsWithTheirEffects)
{
    AutoPtr<NullVirtualDevice> device(new NullVirtualDevice);
    AutoPtr<ADrawContext> context(new ADrawContext(device));
    AutoPtr<SimpleMesh> mesh = triangle();
    AutoPtr<GroupNode> root(new GroupNode);
    AutoPtr<GroupNode> hiddenGroup(new GroupNode);
    AutoPtr<GeometryNode> shown(new GeometryNode(mesh, instanceOf(*device, L"Stock_Solid")));
    AutoPtr<GeometryNode> underHidden(new GeometryNode(mesh, instanceOf(*device, L"Stock_BasicMaterial")));
    AutoPtr<GeometryNode> renderedHidden(new GeometryNode(mesh, instanceOf(*device, L"Stock_SolidT")));
    AutoPtr<GeometryNode> withoutGeometry(new GeometryNode(nullptr, instanceOf(*device, L"Stock_Solid")));
    renderedHidden->RenderItem()->RenderHidden(true);
    hiddenGroup->SetFlags(eNodeHidden, true);
    root->AddChild(shown);
    root->AddChild(hiddenGroup);
    root->AddChild(withoutGeometry);
    hiddenGroup->AddChild(underHidden);
    hiddenGroup->AddChild(renderedHidden);

    context->BeginFrame();
    EXPECT_EQ(DrawNodeTree(*context, root), 2);
    context->EndFrame();
    EXPECT_EQ(device->Calls(), (std::vector<std::string>{"BeginFrame", "Viewport 0 0 1 1", "Effect Stock_Solid",
                                                         "Draw 4 1 indexed", "Effect Stock_SolidT",
                                                         "Draw 4 1 indexed", "EndFrame"}));

    device->ClearCalls();
    AutoPtr<EffectInstance> override = instanceOf(*device, L"Stock_BasicMaterial");
    context->OverrideEffectInstance(override);
    EXPECT_EQ(DrawNodeTree(*context, shown), 1);
    EXPECT_EQ(device->Calls(), (std::vector<std::string>{"Effect Stock_BasicMaterial", "Draw 4 1 indexed"}));
}

TEST(NullDrawTest, ScreenPointsAndRaysOfADrawContext)
{
    AutoPtr<NullVirtualDevice> device(new NullVirtualDevice);
    AutoPtr<ADrawContext> context(new ADrawContext(device));
    ARenderCamera camera;
    camera.LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
    camera.SetPerspective(0.9f, 2.0f, 0.5f, 50.0f);
    context->SetCamera(camera);
    context->ViewportSize(200, 100);
    struct Case {
        vec3<float> world;
        float x, y;
    };
    for (const Case& c : {Case{{0, 0, 0}, 100, 50}, Case{{2, 1, -3}, -1, -1}, Case{{-4, -2, 5}, -1, -1}}) {
        vec3<float> screen;
        ASSERT_TRUE(context->WorldPointToScreenPoint(c.world, screen));
        if (c.x >= 0) {
            EXPECT_NEAR(screen.x, c.x, 1e-3);
            EXPECT_NEAR(screen.y, c.y, 1e-3);
        }
        XLine<float> ray;
        ASSERT_TRUE(context->ScreenPointToWorldRay(screen.x, screen.y, ray));
        // The ray through the pixel passes through the point.
        float t = 0;
        ray.ClosestPointTo(c.world, t);
        EXPECT_NEAR((ray.PointAtDistance(t) - c.world).Length(), 0.0f, 1e-3f);
    }
    vec3<float> screen;
    EXPECT_FALSE(context->WorldPointToScreenPoint({0, 0, 20}, screen)); // behind the eye
    // Up on screen is smaller y.
    ASSERT_TRUE(context->WorldPointToScreenPoint({0, 1, 0}, screen));
    EXPECT_LT(screen.y, 50.0f);
    EXPECT_NEAR(context->ViewDirection().z, -1.0f, 1e-6f);
}

} // namespace

namespace {

TEST(DrawManagerTest, ArraysBoxesAndActiveGeometryDrawOnTheContextDevice)
{
    AutoPtr<NullVirtualDevice> device(new NullVirtualDevice);
    AutoPtr<ADrawContext> context(new ADrawContext(device));
    AutoPtr<EffectInstance> effect = instanceOf(*device, L"Stock_Solid");
    DrawManager& drawing = Sys::Drawing();
    const float xyz[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const float uv[8] = {0, 1, 1, 1, 1, 0, 0, 0};
    const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    const std::uint16_t bad[3] = {0, 1, 4};
    EXPECT_TRUE(drawing.DrawIndexedPrimitive(*context, eTriangleList, 4, xyz, effect, false, quad, 6, nullptr, nullptr,
                                             2, uv, 0));
    EXPECT_FALSE(drawing.DrawIndexedPrimitive(*context, eTriangleList, 4, xyz, effect, false, bad, 3, nullptr, nullptr,
                                              0, nullptr, 0));
    EXPECT_FALSE(drawing.DrawIndexedPrimitive(*context, eTriangleList, 4, xyz, nullptr, false, quad, 6, nullptr,
                                              nullptr, 0, nullptr, 0));
    EXPECT_TRUE(drawing.DrawBox(*context, SBox3(0, 0, 0, 1, 2, 3), effect));
    EXPECT_FALSE(drawing.DrawBox(*context, SBox3(), effect));
    EXPECT_FALSE(drawing.StdDraw(*context)); // nothing active
    AutoPtr<SimpleMesh> mesh = triangle();
    context->ActiveGeometry(mesh);
    context->ActiveEffectInstance(effect);
    EXPECT_TRUE(drawing.StdDraw(*context));
    EXPECT_EQ(device->Calls(), (std::vector<std::string>{"Effect Stock_Solid", "Draw 4 2 indexed", "Effect Stock_Solid",
                                                         "Draw 2 12 indexed", "Effect Stock_Solid",
                                                         "Draw 4 1 indexed"}));
}

} // namespace

namespace {

TEST(StateSetterTest, CommitsOverTheCurrentStatesAndRestoresThem)
{
    AutoPtr<NullVirtualDevice> device(new NullVirtualDevice);
    ASSERT_TRUE(device->SetRenderState(Intern(L"FillCullCCW")));
    ASSERT_TRUE(device->SetRenderState(Intern(L"ZLessEqual")));
    EXPECT_FALSE(device->SetRenderState(Intern(L"NoSuchState")));
    StateSetter setter(device);
    EXPECT_FALSE(setter.RestorePreviousState()); // nothing committed
    EXPECT_TRUE(setter.SetRenderState(Intern(L"ZOff")));
    EXPECT_TRUE(setter.SetRenderState(Intern(L"BlendOver")));
    EXPECT_FALSE(setter.SetRenderState(Intern(L"Bogus")));
    setter.DepthBias(-2.0f);
    setter.SlopeScaledDepthBias(-1.0f);
    device->ClearCalls();
    ASSERT_TRUE(setter.CommitNewStates());
    EXPECT_FALSE(setter.CommitNewStates()); // once until restored
    EXPECT_EQ(device->CurrentStates().raster, Intern(L"FillCullCCW")); // untouched slot kept
    EXPECT_EQ(device->CurrentStates().depth, Intern(L"ZOff"));
    EXPECT_EQ(device->CurrentStates().blend, Intern(L"BlendOver"));
    EXPECT_EQ(device->CurrentStates().depthBias, -2.0f);
    ASSERT_TRUE(setter.RestorePreviousState());
    EXPECT_EQ(device->CurrentStates().depth, Intern(L"ZLessEqual"));
    EXPECT_EQ(device->CurrentStates().blend, Intern(L"BlendOff")); // never set before: the default
    EXPECT_EQ(device->CurrentStates().depthBias, 0.0f);
    EXPECT_EQ(device->Calls(),
              (std::vector<std::string>{"State FillCullCCW", "State ZOff", "State BlendOver",
                                        "DepthBias -2.000000 -1.000000 depth", "State FillCullCCW",
                                        "State ZLessEqual", "State BlendOff", "DepthBias 0.000000 0.000000 depth"}));

    ExtendedStateSetter extended;
    ASSERT_TRUE(extended.Initialization()); // a device exists in this process
    extended.DepthEnable(false);
    EXPECT_TRUE(extended.CommitIfValid(false));
    EXPECT_TRUE(extended.RestorePreviousState());
}

} // namespace
