#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Devices/ARenderCamera.h"
#include "platform/kpx/Kpx/Devices/NullVirtualDevice.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Devices/VertexBufferBuilder.h"
#include "platform/kpx/Kpx/Graphics/ALocaleStrategy.h"
#include "platform/kpx/Kpx/Graphics/Billboard.h"
#include "platform/kpx/Kpx/Graphics/ChangeTypes.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"
#include "platform/kpx/Kpx/Graphics/ItemChangePacket.h"
#include "platform/kpx/Kpx/Graphics/SceneDraw.h"
#include "platform/kpx/Kpx/Graphics/TransformHelper.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Kpx;
using namespace Kpx::Devices;
using namespace Kpx::Graphics;
using namespace Kpx::Objects;

namespace {

SimpleMesh* unitPoints()
{
    VertexBufferBuilder vb;
    vb.SetVertexFormat(Sys::Caches().VertexFormats().Acquire(eVFPosition));
    const vec3<float> p[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    vb.AddPositions(3, p);
    return new SimpleMesh(eTriangleList, vb.ToVertexBuffer(nullptr, eUsageDefault, eAccessReadWrite, eBufferStatic, true),
                          nullptr);
}

mat4<double> translation(double x, double y, double z) { return SharedDoubleMatrix::Translation({x, y, z}); }

TEST(LocaleTest, DoubleMatricesKeepFarContentExactInTheirLocale)
{
    // 1e7 + 0.001 is not a float; in a locale at 1e7 the offset is.
    AutoPtr<ALocaleStrategy> locale(new ALocaleStrategy({1e7, -2e7, 0}));
    AutoPtr<GeometryNode> node(new GeometryNode(unitPoints()));
    node->WorldMatrix(new SharedDoubleMatrix(translation(1e7 + 0.001, -2e7 + 0.5, 3)), locale);
    ASSERT_TRUE(node->WorldMatrix());
    EXPECT_FLOAT_EQ(node->WorldMatrix()->M41(), 0.001f);
    EXPECT_FLOAT_EQ(node->WorldMatrix()->M42(), 0.5f);
    EXPECT_EQ(node->Locale(), locale.get());
    const SBox3 box = node->WorldBox(); // absolute again
    EXPECT_NEAR(box.Min().x, 1e7 + 0.001, 1e-6);
    EXPECT_NEAR(box.Max().y, -2e7 + 1.5, 1e-6);

    // A shared matrix takes the node back to the world locale.
    node->WorldMatrix(new SharedMatrix(ADevMatrix::Translation(1, 2, 3)));
    EXPECT_EQ(node->Locale(), nullptr);
    EXPECT_EQ(node->DoubleMatrix(), nullptr);
}

TEST(LocaleTest, ProductsAcrossLocalesEqualTheDoubleProduct)
{
    AutoPtr<ALocaleStrategy> a(new ALocaleStrategy({5e6, 0, 0}));
    AutoPtr<ALocaleStrategy> b(new ALocaleStrategy({-5e6 + 2.0, 1e6, 0}));
    struct Case {
        const char* name;
        const ALocaleStrategy* node;
        const ALocaleStrategy* state;
        const ALocaleStrategy* result;
    };
    const ADevMatrix n = ADevMatrix::Multiply(ADevMatrix::Scale(2, 2, 2), ADevMatrix::Translation(0.125f, 0, 0));
    const ADevMatrix l = ADevMatrix::Translation(0.25f, 0.5f, 0);
    // The result lands in the locale nearest the product's origin, where it
    // is exact to float precision of small numbers.
    for (const Case& c : {Case{"both, far from either: the world", a, b, nullptr}, Case{"node only", a, nullptr, a},
                          Case{"state only", nullptr, b, b}, Case{"neither", nullptr, nullptr, nullptr}}) {
        SCOPED_TRACE(c.name);
        const ALocaleStrategy* result = nullptr;
        const ADevMatrix m = ALocaleStrategy::Multiply(n, c.node, l, c.state, result);
        EXPECT_EQ(result, c.result);
        const mat4<double> expected = SharedDoubleMatrix::Multiply(ALocaleStrategy::ToAbsolute(n, c.node),
                                                                   ALocaleStrategy::ToAbsolute(l, c.state));
        const mat4<double> got = ALocaleStrategy::ToAbsolute(m, result);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << i;
        EXPECT_LT(std::fabs(m[12]), 1e6f); // small numbers in the chosen locale
    }
    const SBox3 moved = ALocaleStrategy::TransformBox(SBox3(0, 0, 0, 1, 1, 1), a, b);
    EXPECT_DOUBLE_EQ(moved.Min().x, 1e7 - 2.0);
    EXPECT_DOUBLE_EQ(moved.Min().y, -1e6);
    EXPECT_TRUE(ALocaleStrategy::TransformBox(SBox3(), a, b).IsEmpty());
}

TEST(PlacementPacketTest, MatricesStylesAndBillboardsApplyOnlyWithTheirBits)
{
    AutoPtr<GeometryNode> node(new GeometryNode(unitPoints()));
    AutoPtr<ALocaleStrategy> locale(new ALocaleStrategy({100, 0, 0}));
    AutoPtr<StyleGraph> style(new StyleGraph);
    AutoPtr<Billboard> billboard(new Billboard);
    {
        AutoPtr<IChangePacket> packet = node->NewChangePacket();
        auto* p = InterfaceCast<ItemChangePacket>(packet.get());
        p->NewDoubleMatrix(new SharedDoubleMatrix(translation(101, 0, 0)));
        p->LocaleStrategy(locale);
        p->NewStyleGraph(style);
        p->NewBillboard(billboard);
        p->UpdateNode(); // no bits: nothing applies
        EXPECT_EQ(node->WorldMatrix(), nullptr);
        EXPECT_EQ(node->Style(), nullptr);
        EXPECT_FALSE(node->Test(eNodeBillboard));
        p->ChangeType(eChangeMatrix | eChangeStyle | eChangeBillboard);
        p->UpdateNode();
    }
    ASSERT_TRUE(node->WorldMatrix());
    EXPECT_FLOAT_EQ(node->WorldMatrix()->M41(), 1.0f);
    EXPECT_EQ(node->Locale(), locale.get());
    EXPECT_EQ(node->Style(), style.get());
    EXPECT_TRUE(node->Test(eNodeBillboard));
    EXPECT_EQ(node->GetAttachmentRefCountedData(Billboard::InterfaceID()), billboard.get());

    // A merged later shared matrix wins over an earlier double one; a null
    // billboard takes the billboard away.
    AutoPtr<IChangePacket> first = node->NewChangePacket();
    auto* f = InterfaceCast<ChangePacket>(first.get());
    f->NewDoubleMatrix(new SharedDoubleMatrix(translation(500, 0, 0)));
    f->ChangeType(eChangeMatrix);
    AutoPtr<IChangePacket> second = node->NewChangePacket();
    auto* s = InterfaceCast<ChangePacket>(second.get());
    s->NewMatrix(new SharedMatrix(ADevMatrix::Translation(7, 0, 0)));
    s->NewBillboard(nullptr);
    s->ChangeType(eChangeMatrix | eChangeBillboard);
    ASSERT_EQ(first->MergeChanges(second), first.get());
    first->UpdateNode();
    EXPECT_FLOAT_EQ(node->WorldMatrix()->M41(), 7.0f);
    EXPECT_EQ(node->Locale(), nullptr);
    EXPECT_FALSE(node->Test(eNodeBillboard));
    EXPECT_EQ(node->GetAttachmentRefCountedData(Billboard::InterfaceID()), nullptr);
}

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = new NullVirtualDevice;
        context = new ADrawContext(device);
        ARenderCamera camera;
        camera.LookAt({3, 4, 10}, {0, 0, 0}, {0, 1, 0});
        camera.SetPerspective(0.8f, 1.5f, 0.5f, 100.0f);
        context->SetCamera(camera);
        context->ViewportSize(300, 200);
    }
    AutoPtr<NullVirtualDevice> device;
    AutoPtr<ADrawContext> context;
};

TEST_F(ViewFixture, TransformsBetweenSpacesChainAndInvert)
{
    const vec3<float> p{0.5f, -1.0f, 2.0f};
    const ADevMatrix toView = TransformHelper::GetTransform(*context, 1, 3);
    const ADevMatrix toClip = TransformHelper::GetTransform(*context, 3, 5);
    const ADevMatrix direct = TransformHelper::GetTransform(*context, 1, 5);
    const vec3<float> viaView = toClip.TransformPoint(toView.TransformPoint(p));
    const vec3<float> once = direct.TransformPoint(p);
    EXPECT_NEAR((viaView - once).Length(), 0.0f, 1e-5f);
    const vec3<float> back = TransformHelper::GetTransform(*context, 5, 1).TransformPoint(once);
    EXPECT_NEAR((back - p).Length(), 0.0f, 1e-4f);
    EXPECT_TRUE(TransformHelper::GetTransform(*context, 3, 3).IsIdentity());
    EXPECT_TRUE(TransformHelper::GetTransform(*context, 1, 4).IsIdentity()); // unknown space
}

TEST_F(ViewFixture, BillboardsFaceTheViewerAtAFixedPixelScale)
{
    struct Case {
        const char* name;
        float scale;
        bool screen;
    };
    for (const Case& c : {Case{"world units", -1.0f, false}, Case{"20 px per unit", 20.0f, false},
                          Case{"at a screen point", 20.0f, true}}) {
        SCOPED_TRACE(c.name);
        Billboard b;
        b.FixedScaleFactor(c.scale);
        b.AnchorPosition({1, 1, 0});
        b.ScreenPosition({120, 80, 0.5f});
        b.ScreenPositionFlag(c.screen);
        ASSERT_TRUE(b.ComputeBillboardMatrix(*context));
        const ADevMatrix& m = b.WorldMatrix();
        vec3<float> origin, xEnd, yEnd;
        ASSERT_TRUE(context->WorldPointToScreenPoint(m.TransformPoint({0, 0, 0}), origin));
        ASSERT_TRUE(context->WorldPointToScreenPoint(m.TransformPoint({1, 0, 0}), xEnd));
        ASSERT_TRUE(context->WorldPointToScreenPoint(m.TransformPoint({0, 1, 0}), yEnd));
        // Model x runs right on screen, model y up, both with no skew.
        EXPECT_GT(xEnd.x, origin.x);
        EXPECT_NEAR(xEnd.y, origin.y, 1e-2f);
        EXPECT_LT(yEnd.y, origin.y);
        EXPECT_NEAR(yEnd.x, origin.x, 1e-2f);
        if (c.scale > 0) {
            EXPECT_NEAR(xEnd.x - origin.x, c.scale, 0.05f);
        }
        if (c.screen) {
            EXPECT_NEAR(origin.x, 120.0f, 1e-2f);
            EXPECT_NEAR(origin.y, 80.0f, 1e-2f);
        }
    }
}

TEST_F(ViewFixture, BillboardNodesDrawOnlyWithTheirBillboard)
{
    AutoPtr<GroupNode> root(new GroupNode);
    AutoPtr<GeometryNode> node(new GeometryNode(unitPoints(), new SolidEffectInstance(Intern(L"Stock_Solid"))));
    root->AddChild(node);
    node->SetFlags(eNodeBillboard, true); // flag without a billboard
    EXPECT_EQ(DrawNodeTree(*context, root), 0);
    AutoPtr<IChangePacket> packet = node->NewChangePacket();
    InterfaceCast<ChangePacket>(packet.get())->NewBillboard(new Billboard);
    packet->ChangeType(eChangeBillboard);
    packet->UpdateNode();
    EXPECT_EQ(DrawNodeTree(*context, root), 1);
}

} // namespace

namespace {

TEST(AttributeTest, ANewStyleInvalidatesWhatTheOldOneMade)
{
    AutoPtr<GeometryNode> node(new GeometryNode(unitPoints()));
    AutoPtr<StyleGraph> first(new StyleGraph), second(new StyleGraph);
    const std::uint64_t start = node->Attributes().StylizedRevision();
    node->Style(first);
    EXPECT_EQ(node->Attributes().StylizedRevision(), start + 1);
    node->Style(first); // the same style: nothing to redo
    EXPECT_EQ(node->Attributes().StylizedRevision(), start + 1);
    node->Style(second);
    EXPECT_EQ(node->Attributes().StylizedRevision(), start + 2);
    EXPECT_EQ(node->Attributes().LastInvalidatedStyle(), first.get());
    node->Attributes().InvalidateAllStylizedData(nullptr);
    EXPECT_EQ(node->Attributes().LastInvalidatedStyle(), nullptr);
    EXPECT_EQ(node->Attributes().StylizedRevision(), start + 3);
}

} // namespace
