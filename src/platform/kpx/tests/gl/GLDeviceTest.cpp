#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Devices/ARenderCamera.h"
#include "platform/kpx/Kpx/Devices/ATarget.h"
#include "platform/kpx/Kpx/Devices/IndexBufferBuilder.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Devices/StateSetter.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Devices/VertexBufferBuilder.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"
#include "platform/kpx/Kpx/Graphics/SceneDraw.h"
#include "platform/kpx/Kpx/Objects/UString.h"
#include "platform/kpx/KpxGL/GLVirtualDevice.h"
#include "platform/kpx/KpxGL/QtImageHandler.h"
#include "platform/kpx/KpxGL/QtTextRasterizer.h"
#include "platform/kpx/Kpx/Text/TextNodes.h"
#include "platform/kpx/Kpx/Graphics/Billboard.h"
#include "platform/kpx/Kpx/Graphics/ChangeTypes.h"
#include "platform/kpx/Kpx/Devices/TextureCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

using namespace Kpx;
using namespace Kpx::Devices;
using namespace Kpx::Objects;
using KpxGL::GLVirtualDevice;

namespace {

using Pixel = std::array<int, 4>;

class GLDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { device = GLVirtualDevice::Create(); if (device) device->AddRef(); }
    static void TearDownTestSuite()
    {
        if (device) device->ReleaseRef();
        device = nullptr;
    }
    void SetUp() override { ASSERT_NE(device, nullptr) << "no OpenGL 3.3 core context"; }

    // A target of the size and format, cleared, with a context of identity
    // matrices whose frame has begun.
    AutoPtr<ATarget> begin(int format, const vec4<float>& clear, int size = 64, int samples = 1)
    {
        AutoPtr<ATarget> target = device->AcquireTarget(size, size, format, samples, 0);
        EXPECT_TRUE(target);
        if (!target) return target;
        EXPECT_TRUE(device->SetTarget(target));
        context = new ADrawContext(device);
        context->ViewportSize(size, size);
        context->BeginFrame();
        device->Clear(eClearColor | eClearDepth, clear, 1.0f, 0);
        return target;
    }

    Pixel pixel(ATarget* target, int x, int y)
    {
        const std::uint8_t* p = nullptr;
        int pitch = 0;
        if (!target->Map(p, pitch)) return {-1, -1, -1, -1};
        const std::uint8_t* q = p + y * pitch + x * 4;
        Pixel r{q[0], q[1], q[2], q[3]};
        target->Unmap();
        return r;
    }

    static GLVirtualDevice* device;
    AutoPtr<ADrawContext> context;
};
GLVirtualDevice* GLDeviceTest::device = nullptr;

void expectPixel(const Pixel& got, const Pixel& want, int tolerance, const char* what)
{
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << what << " byte " << i;
}

// A square over the whole view in normalised coordinates, facing the
// viewer (normal +z), counter-clockwise, texture (0, 0) at its top left.
SimpleMesh* fullScreenQuad(float left = -1.0f, float right = 1.0f)
{
    VertexBufferBuilder vb;
    vb.SetVertexFormat(Sys::Caches().VertexFormats().Acquire(eVFPosition | eVFNormal | eVFTexCoord0));
    const vec3<float> p[4] = {{left, -1, 0}, {right, -1, 0}, {right, 1, 0}, {left, 1, 0}};
    const vec3<float> n[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    const vec2<float> uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    vb.AddPositions(4, p);
    vb.SetNormals(0, 4, n);
    vb.SetTexCoord2D(0, 0, 4, uv);
    IndexBufferBuilder ib(64, false);
    ib.AddTriangle(0, 1, 2);
    ib.AddTriangle(0, 2, 3);
    return new SimpleMesh(eTriangleList, vb.ToVertexBuffer(nullptr, eUsageDefault, eAccessReadWrite, eBufferStatic, true),
                          ib.ToIndexBuffer(nullptr, true));
}

// A new instance of a stock effect of the device.
template <class Instance>
Instance* stock(AVirtualDevice* device, const wchar_t* name)
{
    ARenderEffect* effect = device->Effects().Acquire(name);
    return effect ? InterfaceCast<Instance>(effect->CreateInstance()) : nullptr;
}

int drawQuad(ADrawContext& context, EffectInstance* effect, SimpleMesh* mesh)
{
    AutoPtr<Graphics::GeometryNode> node(new Graphics::GeometryNode(mesh, effect));
    return Graphics::DrawNodeTree(context, node);
}

TEST_F(GLDeviceTest, CoreDeviceIsListedAndReachableByName)
{
    EXPECT_EQ(device->API(), GLVirtualDevice::ApiName());
    EXPECT_GE(device->Caps().SupportsFeatureLevel(), ADeviceCaps::eRequiredFeatureLevel);
    EXPECT_FALSE(device->Caps().AdapterDescription().empty());
    GLVirtualDevice::RegisterBackend(false);
    AutoPtr<AVirtualDevice> byName = Sys::DefaultVirtualDevice(nullptr, GLVirtualDevice::ApiName());
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->API(), GLVirtualDevice::ApiName());
}

struct QuadCase {
    const char* name;
    std::function<EffectInstance*(AVirtualDevice*)> make;
    vec4<float> clear;
    Pixel rgba; // expected R, G, B, A at the centre
};

TEST_F(GLDeviceTest, GoldenPixelsOfOneQuadPerStockEffectInBothByteOrders)
{
    const QuadCase cases[] = {
        {"Stock_Solid",
         [](AVirtualDevice* d) -> EffectInstance* {
             auto* e = stock<SolidEffectInstance>(d, L"Stock_Solid");
             e->Color({1.0f, 0.6f, 0.2f});
             return e;
         },
         {0, 0, 0, 1}, {255, 153, 51, 255}},
        {"Stock_SolidT at 40 % over blue",
         [](AVirtualDevice* d) -> EffectInstance* {
             auto* e = stock<SolidEffectInstance>(d, L"Stock_SolidT");
             e->Color({1.0f, 0.6f, 0.2f});
             e->Opacity(0.4f);
             return e;
         },
         {0, 0, 1, 1}, {102, 61, 173, 255}},
        {"Stock_BasicMaterial under the headlight",
         [](AVirtualDevice* d) -> EffectInstance* {
             auto* e = stock<BasicMaterialEffectInstance>(d, L"Stock_BasicMaterial");
             e->AmbientColor({0.2f, 0.2f, 0.2f});
             e->DiffuseColor({0.4f, 0.2f, 0.0f});
             e->SpecularColor({0.0f, 0.0f, 0.0f});
             return e;
         },
         {0, 0, 0, 1}, {153, 102, 51, 255}},
    };
    AutoPtr<SimpleMesh> quad = fullScreenQuad();
    for (const QuadCase& c : cases) {
        for (int format : {eFormatRGBA2, eFormatBGRA}) {
            SCOPED_TRACE(std::string(c.name) + (format == eFormatBGRA ? " BGRA" : " RGBA"));
            AutoPtr<ATarget> target = begin(format, c.clear);
            AutoPtr<EffectInstance> effect = c.make(device);
            ASSERT_TRUE(effect);
            EXPECT_EQ(drawQuad(*context, effect, quad), 1);
            context->EndFrame();
            const Pixel& e = c.rgba;
            const Pixel want = format == eFormatBGRA ? Pixel{e[2], e[1], e[0], e[3]} : e;
            expectPixel(pixel(target, 32, 32), want, 1, "centre");
            expectPixel(pixel(target, 0, 63), want, 1, "corner");
        }
    }
}

TEST_F(GLDeviceTest, TexturesShowTheirTopRowAtTheTopOfTheQuad)
{
    // Red, green on the first row; blue, white on the second.
    const std::uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    AutoPtr<TextureInstance> texture(new TextureInstance(2, 2, texels));
    SamplerState point;
    point.filter = SamplerState::eFilterPoint;
    point.address = SamplerState::eAddressClamp;
    texture->Sampler(point);
    AutoPtr<SolidEffectInstance> effect = stock<SolidEffectInstance>(device, L"Stock_Solid");
    effect->TextureMap(texture);
    AutoPtr<SimpleMesh> quad = fullScreenQuad();
    AutoPtr<ATarget> target = begin(eFormatRGBA, {0, 0, 0, 1});
    drawQuad(*context, effect, quad);
    context->EndFrame();
    expectPixel(pixel(target, 8, 8), {255, 0, 0, 255}, 0, "top left");
    expectPixel(pixel(target, 56, 8), {0, 255, 0, 255}, 0, "top right");
    expectPixel(pixel(target, 8, 56), {0, 0, 255, 255}, 0, "bottom left");
    expectPixel(pixel(target, 56, 56), {255, 255, 255, 255}, 0, "bottom right");

    // New pixels reach the device on the next draw.
    const std::uint8_t gray[16] = {90, 90, 90, 255, 90, 90, 90, 255, 90, 90, 90, 255, 90, 90, 90, 255};
    texture->SetPixels(gray);
    target = begin(eFormatRGBA, {0, 0, 0, 1});
    drawQuad(*context, effect, quad);
    context->EndFrame();
    expectPixel(pixel(target, 8, 8), {90, 90, 90, 255}, 0, "updated");
}

TEST_F(GLDeviceTest, MeshesBuiltOnALoaderThreadAreUploadedWhenDrawn)
{
    AutoPtr<SimpleMesh> quad;
    std::thread loader([&] { quad = fullScreenQuad(-1.0f, 0.0f); }); // left half
    loader.join();
    AutoPtr<SolidEffectInstance> effect = stock<SolidEffectInstance>(device, L"Stock_Solid");
    AutoPtr<ATarget> target = begin(eFormatRGBA, {0, 0, 0, 1});
    drawQuad(*context, effect, quad);
    context->EndFrame();
    expectPixel(pixel(target, 16, 32), {255, 255, 255, 255}, 0, "left half drawn");
    expectPixel(pixel(target, 48, 32), {0, 0, 0, 255}, 0, "right half empty");

    // Another thread moves the vertices; the next draw uploads them again.
    std::thread editor([&] {
        AVertexBuffer* vb = quad->VertexBuffer();
        float* v = vb->Lock(eAccessReadWrite);
        for (int i = 0; i < vb->VertexCount(); ++i) v[i * vb->Stride()] += 1.0f;
        vb->Unlock();
    });
    editor.join();
    target = begin(eFormatRGBA, {0, 0, 0, 1});
    drawQuad(*context, effect, quad);
    context->EndFrame();
    expectPixel(pixel(target, 16, 32), {0, 0, 0, 255}, 0, "left half after the move");
    expectPixel(pixel(target, 48, 32), {255, 255, 255, 255}, 0, "right half after the move");

    // Buffers let go by their owners leave the device at the end of a frame.
    const int resident = device->ResidentResourceCount();
    quad = nullptr;
    context->BeginFrame();
    context->EndFrame();
    EXPECT_EQ(device->ResidentResourceCount(), resident - 2);
}

TEST_F(GLDeviceTest, TargetsReadBackOrRefuse)
{
    EXPECT_FALSE(device->AcquireTarget(0, 16, eFormatRGBA, 1, 0));
    EXPECT_FALSE(device->AcquireTarget(16, 16, eFormatDepth, 1, 0));
    EXPECT_FALSE(device->AcquireTarget(16, 16, eFormatRGBA, device->Caps().MaxSamples() + 1, 0));
    AutoPtr<ATarget> hdr = device->AcquireTarget(16, 16, eFormatHDR, 1, 0);
    ASSERT_TRUE(hdr);
    const std::uint8_t* p = nullptr;
    int pitch = 0;
    EXPECT_FALSE(hdr->Map(p, pitch));
    if (device->Caps().MaxSamples() >= 4) {
        AutoPtr<ATarget> msaa = begin(eFormatBGRA, {0.0f, 1.0f, 0.0f, 1.0f}, 32, 4);
        context->EndFrame();
        expectPixel(pixel(msaa, 5, 5), {0, 255, 0, 255}, 0, "resolved");
    }
}

// A unit cube about the origin, 4 vertices and 2 counter-clockwise
// triangles a face, normals outward.
SimpleMesh* cube()
{
    VertexBufferBuilder vb;
    vb.SetVertexFormat(Sys::Caches().VertexFormats().Acquire(eVFPosition | eVFNormal));
    IndexBufferBuilder ib;
    std::vector<vec3<float>> p, n;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            vec3<float> normal, u, v;
            normal[axis] = sign;
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            if (sign < 0) std::swap(u, v);
            const auto base = static_cast<std::uint32_t>(p.size());
            for (auto [a, b] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                p.push_back((normal + u * a + v * b) * 0.5f);
                n.push_back(normal);
            }
            ib.AddTriangle(base, base + 1, base + 2);
            ib.AddTriangle(base, base + 2, base + 3);
        }
    vb.AddPositions(static_cast<int>(p.size()), p.data());
    vb.SetNormals(0, static_cast<int>(n.size()), n.data());
    return new SimpleMesh(eTriangleList, vb.ToVertexBuffer(nullptr, eUsageDefault, eAccessReadWrite, eBufferStatic, true),
                          ib.ToIndexBuffer(nullptr, true));
}

TEST_F(GLDeviceTest, OffscreenSnapshotOfALitCube)
{
    const int size = 128;
    AutoPtr<ATarget> target = begin(eFormatBGRA, {0.1f, 0.1f, 0.3f, 1.0f}, size);
    ARenderCamera camera;
    const vec3<float> eye{2.0f, 1.5f, 2.5f};
    camera.LookAt(eye, {0, 0, 0}, {0, 1, 0});
    camera.SetPerspective(0.8f, 1.0f, 0.1f, 20.0f);
    context->SetCamera(camera);
    AutoPtr<BasicMaterialEffectInstance> material = stock<BasicMaterialEffectInstance>(device, L"Stock_BasicMaterial");
    material->AmbientColor({0.1f, 0.1f, 0.1f});
    material->DiffuseColor({0.8f, 0.8f, 0.8f});
    material->SpecularColor({0, 0, 0});
    AutoPtr<SimpleMesh> mesh = cube();
    EXPECT_EQ(drawQuad(*context, material, mesh), 1);
    context->EndFrame();

    const std::uint8_t* pixels = nullptr;
    int pitch = 0;
    ASSERT_TRUE(target->Map(pixels, pitch));
    if (const char* dir = std::getenv("KPX_GL_SNAPSHOT_DIR")) {
        QDir().mkpath(dir);
        QImage(pixels, size, size, pitch, QImage::Format_ARGB32).save(QString(dir) + "/lit_cube.png");
    }
    target->Unmap();

    expectPixel(pixel(target, 2, 2), {77, 26, 26, 255}, 1, "background (B, G, R, A)");
    // Each visible face: ambient + diffuse × cos(angle to the headlight).
    const struct {
        vec3<float> centre, normal;
    } faces[] = {{{0.5f, 0, 0}, {1, 0, 0}}, {{0, 0.5f, 0}, {0, 1, 0}}, {{0, 0, 0.5f}, {0, 0, 1}}};
    for (const auto& f : faces) {
        vec3<float> screen;
        ASSERT_TRUE(context->WorldPointToScreenPoint(f.centre, screen));
        // Headlight direction is the view axis; the face sees it at this angle.
        const vec3<float> light = -camera.Direction();
        const float expected = (0.1f + 0.8f * std::max(0.0f, f.normal.Dot(light))) * 255.0f;
        const Pixel got = pixel(target, static_cast<int>(screen.x), static_cast<int>(screen.y));
        EXPECT_NEAR(got[0], expected, 2) << "face " << f.normal.x << f.normal.y << f.normal.z;
        EXPECT_EQ(got[0], got[2]);
    }
}

} // namespace

namespace {

TEST(QtImageHandlerTest, WritesReadsAndFeedsTheTextureCache)
{
    KpxGL::QtImageHandler::Install();
    ASSERT_NE(Sys::ImageHandler(), nullptr);
    const QString dir = QDir::tempPath() + "/kpx_gl_image_" + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    const std::wstring file = (dir + "/rgb.png").toStdWString();
    // 2 × 1 in B, G, R, A: a red and a blue pixel.
    const std::uint8_t bgra[8] = {0, 0, 255, 255, 255, 0, 0, 255};
    ImageDescription d;
    d.width = 2;
    d.height = 1;
    d.format = eFormatBGRA;
    ASSERT_TRUE(Sys::ImageHandler()->Write(file, d, bgra));
    ImageDescription info;
    ASSERT_TRUE(Sys::ImageHandler()->ImageInfo(file, info));
    EXPECT_EQ(info.width, 2);
    EXPECT_EQ(info.height, 1);

    TextureCache cache;
    TextureInstance* t = nullptr;
    ASSERT_EQ(cache.Acquire(file.c_str(), -1, -1, 46, t), TextureCache::eOK);
    EXPECT_EQ(t->Pixels()[0], 255); // red first in RGBA
    EXPECT_EQ(t->Pixels()[6], 255); // then blue
    ASSERT_EQ(cache.Acquire(file.c_str(), 4, 2, 46, t), TextureCache::eOK); // resampled
    EXPECT_EQ(t->Width(), 4);
    EXPECT_EQ(t->Pixels()[(4 + 3) * 4 + 2], 255); // bottom right is blue

    EXPECT_EQ(cache.Acquire((dir + "/missing.png").toStdWString().c_str(), -1, -1, 46, t),
              TextureCache::eUnreadable);
    EXPECT_FALSE(Sys::ImageHandler()->Write((dir + "/no/such/dir/x.png").toStdWString(), d, bgra));
    d.format = eFormatDepth;
    EXPECT_FALSE(Sys::ImageHandler()->Write(file, d, bgra));
    QDir(dir).removeRecursively();
}

} // namespace

namespace {

TEST_F(GLDeviceTest, ScreenTextIsDrawnWhereItsBillboardPutsIt)
{
    KpxGL::QtTextRasterizer::Install();
    AutoPtr<Text::SingleTextNode> text(new Text::SingleTextNode);
    text->SetTextFlags(Text::ATextNode::eScreenText, true);
    Text::TextStyle style;
    style.Size = 24.0f;
    style.Color = {1.0f, 0.0f, 0.0f, 1.0f};
    text->DefaultTextStyle(style);
    text->TextData(L"HHHH");
    EXPECT_GT(text->ExtentMax().x, 40.0f);
    EXPECT_GT(-text->ExtentMin().y, 20.0f);
    AutoPtr<Graphics::Billboard> billboard(new Graphics::Billboard);
    billboard->FixedScaleFactor(1.0f);
    billboard->ScreenPositionFlag(true);
    billboard->ScreenPosition({8.0f, 8.0f, 0.5f});
    text->AddRefCountedAttachment(Graphics::Billboard::InterfaceID(), billboard);
    text->SetFlags(eNodeBillboard, true);

    AutoPtr<ATarget> target = begin(eFormatRGBA, {0, 0, 1, 1}, 128);
    ARenderCamera camera;
    camera.LookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0});
    camera.SetPerspective(0.8f, 1.0f, 0.1f, 50.0f);
    context->SetCamera(camera);
    EXPECT_EQ(Graphics::DrawNodeTree(*context, text), 1);
    context->EndFrame();
    // Red glyph pixels inside the text's box, blue everywhere else.
    int red = 0;
    for (int y = 8; y < 8 + static_cast<int>(-text->ExtentMin().y); ++y)
        for (int x = 8; x < 8 + static_cast<int>(text->ExtentMax().x); ++x) {
            const Pixel p = pixel(target, x, y);
            red += p[0] > 200 && p[2] < 60;
        }
    EXPECT_GT(red, 40);
    expectPixel(pixel(target, 120, 120), {0, 0, 255, 255}, 0, "outside the text");
    expectPixel(pixel(target, 4, 4), {0, 0, 255, 255}, 0, "before the text");

    // A posted colour applies with its bit.
    AutoPtr<Graphics::IChangePacket> packet = text->NewChangePacket();
    auto* tp = InterfaceCast<Text::TextChangePacket>(packet.get());
    ASSERT_NE(tp, nullptr);
    tp->NewTextColor({0.0f, 1.0f, 0.0f, 1.0f});
    tp->ChangeType(Graphics::eChangeModelData);
    tp->UpdateNode();
    EXPECT_EQ(text->TextColor(), (vec4<float>{0.0f, 1.0f, 0.0f, 1.0f}));
    auto* effect = InterfaceCast<Text::TextEffectInstance>(text->EffectInst());
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->IsColorTransparent());
    EXPECT_TRUE(effect->IsTransparent());
}

} // namespace

namespace {

TEST_F(GLDeviceTest, StateSettersSwitchDepthTestingAndPutItBack)
{
    // A red quad in front (z = −0.5), then a blue one behind it (z = 0.5).
    auto quadAt = [](float z) {
        AutoPtr<SimpleMesh> m = fullScreenQuad();
        AVertexBuffer* vb = m->VertexBuffer();
        float* v = vb->Lock(eAccessReadWrite);
        for (int i = 0; i < vb->VertexCount(); ++i) v[i * vb->Stride() + 2] = z;
        vb->Unlock();
        return m;
    };
    AutoPtr<SimpleMesh> nearQuad = quadAt(-0.5f), farQuad = quadAt(0.5f);
    AutoPtr<SolidEffectInstance> red = stock<SolidEffectInstance>(device, L"Stock_Solid");
    AutoPtr<SolidEffectInstance> blue = stock<SolidEffectInstance>(device, L"Stock_Solid");
    red->Color({1, 0, 0});
    blue->Color({0, 0, 1});
    for (bool depthOff : {false, true}) {
        SCOPED_TRACE(depthOff);
        AutoPtr<ATarget> target = begin(eFormatRGBA, {0, 0, 0, 1});
        drawQuad(*context, red, nearQuad);
        StateSetter setter(device);
        if (depthOff) setter.DepthEnable(false);
        setter.CommitNewStates();
        drawQuad(*context, blue, farQuad);
        setter.RestorePreviousState();
        context->EndFrame();
        expectPixel(pixel(target, 32, 32), depthOff ? Pixel{0, 0, 255, 255} : Pixel{255, 0, 0, 255}, 0, "centre");
        EXPECT_EQ(device->CurrentStates().depthEnable, true);
    }
}

} // namespace
