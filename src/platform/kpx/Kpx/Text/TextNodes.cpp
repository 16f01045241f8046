#include "platform/kpx/Kpx/Text/TextNodes.h"

#include "platform/kpx/Kpx/Devices/IndexBufferBuilder.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Devices/VertexBufferBuilder.h"
#include "platform/kpx/Kpx/Graphics/ChangeTypes.h"
#include "platform/kpx/Kpx/Objects/InterfaceDefinition.h"
#include "platform/kpx/Kpx/Objects/UString.h"
#include "platform/kpx/Kpx/Text/TextSystem.h"

#include <algorithm>

namespace Kpx::Text {

using namespace Objects;
using Graphics::IChangePacket;

KPX_INTERFACE(TextEffectInstance, Devices::SolidEffectInstance)
KPX_INTERFACE(ATextNode, Graphics::GeometryNode)
KPX_INTERFACE(TextChangePacket, Graphics::ItemChangePacket)

namespace {
// World text is rasterized at this line height and scaled to its size.
constexpr float kWorldRasterPixels = 64.0f;

Devices::SimpleMesh* quad(float width, float height)
{
    Devices::VertexBufferBuilder vb;
    vb.SetVertexFormat(Devices::Sys::Caches().VertexFormats().Acquire(eVFPosition | eVFTexCoord0));
    const vec3<float> p[4] = {{0, -height, 0}, {width, -height, 0}, {width, 0, 0}, {0, 0, 0}};
    const vec2<float> uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    vb.AddPositions(4, p);
    vb.SetTexCoord2D(0, 0, 4, uv);
    Devices::IndexBufferBuilder ib;
    ib.AddTriangle(0, 1, 2);
    ib.AddTriangle(0, 2, 3);
    return new Devices::SimpleMesh(
        eTriangleList,
        vb.ToVertexBuffer(nullptr, Devices::eUsageDefault, Devices::eAccessReadWrite, Devices::eBufferStatic, true),
        ib.ToIndexBuffer(nullptr, true));
}
} // namespace

TextEffectInstance::TextEffectInstance() : SolidEffectInstance(Intern(L"Stock_SolidT"))
{
    TextureAlphaFlag(true);
}

bool TextEffectInstance::IsTransparent(const Devices::ADrawContext*, int) const { return true; }

ATextNode::ATextNode()
{
    mColor = mStyle.Color;
    rebuild();
}

void ATextNode::TextData(const std::wstring& text)
{
    mText = text;
    rebuild();
}

void ATextNode::DefaultTextStyle(const TextStyle& style)
{
    mStyle = style;
    mColor = style.Color;
    rebuild();
}

void ATextNode::SetTextFlags(std::uint32_t flag, bool on)
{
    mFlags = on ? (mFlags | flag) : (mFlags & ~flag);
    rebuild();
}

void ATextNode::TextColor(const vec4<float>& c)
{
    mColor = c;
    rebuild();
}

void ATextNode::rebuild()
{
    const bool screen = (mFlags & eScreenText) != 0;
    const float pixels = screen ? std::max(1.0f, mStyle.Size) : kWorldRasterPixels;
    const float toUnits = screen ? 1.0f : mStyle.Size / kWorldRasterPixels;
    TextStyle style = mStyle;
    style.Color = mColor;
    style.HasBackground = mStyle.HasBackground || (mFlags & eBackground);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ITextRasterizer* rasterizer = TextSystem::Instance()->Rasterizer();
    if (!mText.empty() && rasterizer && rasterizer->Rasterize(mText, style, pixels, rgba, w, h) && w > 0 && h > 0) {
        mWidth = w * toUnits;
        mHeight = h * toUnits;
        AutoPtr<TextEffectInstance> effect(new TextEffectInstance);
        effect->TextColor(mColor);
        effect->TextureMap(new Devices::TextureInstance(w, h, rgba.data()));
        RenderGeometry(quad(mWidth, mHeight));
        EffectInst(effect);
        return;
    }
    // Without pixels the extent is an estimate and nothing is drawn.
    const float line = mStyle.Size;
    mWidth = 0.6f * line * static_cast<float>(mText.size());
    mHeight = mText.empty() ? 0.0f : line;
    RenderGeometry(nullptr);
    EffectInst(nullptr);
}

IChangePacket* ATextNode::NewChangePacket() { return new TextChangePacket(this); }

TextChangePacket::TextChangePacket(ATextNode* node) : ItemChangePacket(node), mText(node) {}

void TextChangePacket::NewTextColor(const vec4<float>& color)
{
    mColorPosted = true;
    mColor = color;
}

bool TextChangePacket::UpdateNode()
{
    if (!ItemChangePacket::UpdateNode() || !mText) return false;
    if ((ChangeType() & Graphics::eChangeModelData) && mColorPosted) mText->TextColor(mColor);
    return true;
}

IChangePacket* TextChangePacket::MergeChanges(IChangePacket* later)
{
    auto* other = InterfaceCast<TextChangePacket>(later);
    if (!other || other->Node() != Node()) return nullptr;
    if (!ItemChangePacket::MergeChanges(later)) return nullptr;
    if (other->mColorPosted) NewTextColor(other->mColor);
    return this;
}

} // namespace Kpx::Text
