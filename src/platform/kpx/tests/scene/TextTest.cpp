#include "platform/kpx/Kpx/Graphics/ChangeTypes.h"
#include "platform/kpx/Kpx/Text/TextNodes.h"
#include "platform/kpx/Kpx/Text/TextSystem.h"

#include <gtest/gtest.h>

using namespace Kpx;
using namespace Kpx::Objects;
using namespace Kpx::Text;

namespace {

// Paints every text as a solid block of 3 × 2 pixels per character.
class BlockRasterizer : public ITextRasterizer {
public:
    bool Rasterize(const std::wstring& text, const TextStyle&, float pixelSize, std::vector<std::uint8_t>& rgba,
                   int& width, int& height) override
    {
        width = static_cast<int>(text.size()) * 3;
        height = static_cast<int>(pixelSize);
        rgba.assign(static_cast<std::size_t>(width * height * 4), 255);
        return true;
    }
};

TEST(TextTest, NodesMeasureAndBuildTheirQuad)
{
    TextSystem* system = TextSystem::Instance();
    ITextRasterizer* installed = system->Rasterizer();
    system->Rasterizer(nullptr);
    AutoPtr<SingleTextNode> node(new SingleTextNode);
    EXPECT_EQ(node->DefaultTextStyle().FontName.Text(), L"Arial");
    EXPECT_EQ(node->DefaultTextStyle().Weight, 100);
    TextStyle style;
    style.Size = 2.0f;
    node->DefaultTextStyle(style);
    node->TextData(L"abcd");
    // Without a rasterizer: an estimated extent and nothing to draw.
    EXPECT_FLOAT_EQ(node->ExtentMax().x, 4.8f);
    EXPECT_FLOAT_EQ(node->ExtentMin().y, -2.0f);
    EXPECT_EQ(node->RenderGeometry(), nullptr);

    BlockRasterizer blocks;
    system->Rasterizer(&blocks);
    node->TextData(L"abcd"); // world text: rasterized at 64 px, scaled to 2 units high
    EXPECT_FLOAT_EQ(node->ExtentMax().x, 12.0f * 2.0f / 64.0f);
    EXPECT_FLOAT_EQ(node->ExtentMin().y, -2.0f);
    ASSERT_NE(node->RenderGeometry(), nullptr);
    const Box3 box = node->RenderGeometry()->ModelBox();
    EXPECT_FLOAT_EQ(box.Max().x, node->ExtentMax().x);
    EXPECT_FLOAT_EQ(box.Min().y, -2.0f);
    node->SetTextFlags(ATextNode::eScreenText, true); // sizes in pixels
    EXPECT_FLOAT_EQ(node->ExtentMax().x, 12.0f);
    EXPECT_FLOAT_EQ(node->ExtentMin().y, -2.0f);
    EXPECT_TRUE(node->TextFlags() & ATextNode::eSmooth);
    node->SetTextFlags(ATextNode::eSmooth, false);
    EXPECT_FALSE(node->TextFlags() & ATextNode::eSmooth);
    system->Rasterizer(installed);
}

TEST(TextTest, ColourPacketsApplyWithTheirBitAndMerge)
{
    AutoPtr<SingleTextNode> node(new SingleTextNode);
    AutoPtr<Graphics::IChangePacket> first = node->NewChangePacket();
    AutoPtr<Graphics::IChangePacket> second = node->NewChangePacket();
    auto* a = InterfaceCast<TextChangePacket>(first.get());
    auto* b = InterfaceCast<TextChangePacket>(second.get());
    ASSERT_TRUE(a && b);
    a->NewTextColor({1, 0, 0, 1});
    b->NewTextColor({0, 0, 1, 0.5f});
    a->UpdateNode();
    EXPECT_EQ(node->TextColor(), (vec4<float>{0, 0, 0, 1})); // no bit, no change
    b->ChangeType(Graphics::eChangeModelData);
    ASSERT_EQ(a->MergeChanges(b), a);
    a->UpdateNode();
    EXPECT_EQ(node->TextColor(), (vec4<float>{0, 0, 1, 0.5f}));
    TextEffectInstance effect;
    effect.TextColor({0, 0, 1, 0.5f});
    EXPECT_TRUE(effect.IsColorTransparent());
}

} // namespace
