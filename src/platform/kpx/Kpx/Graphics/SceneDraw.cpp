#include "platform/kpx/Kpx/Graphics/SceneDraw.h"

#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Devices/AVirtualDevice.h"
#include "platform/kpx/Kpx/Graphics/Billboard.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"

namespace Kpx::Graphics {

using namespace Objects;

namespace {
// A matrix and the locale it is expressed in.
struct Frame {
    ADevMatrix matrix;
    const ALocaleStrategy* locale;
};

// The node's frame below its parent's; false when the node cannot be
// placed (a billboard flag without a billboard, or a billboard that cannot
// be placed in this view).
bool frameOf(Devices::ADrawContext& context, ARenderNode* node, const Frame& parent, Frame& out)
{
    if (node->Test(Devices::eNodeBillboard)) {
        auto* billboard = static_cast<Billboard*>(node->GetAttachmentRefCountedData(Billboard::InterfaceID()));
        if (!billboard || !billboard->ComputeBillboardMatrix(context)) return false;
        // The billboard's matrix is in the view's locale and replaces the
        // parents' placement.
        out.locale = context.ViewLocale();
        out.matrix = billboard->WorldMatrix();
        if (!billboard->FixedPositionFlag() && node->WorldMatrix())
            out.matrix = ADevMatrix::Multiply(node->WorldMatrix()->DevMatrix(), out.matrix);
        return true;
    }
    if (!node->WorldMatrix()) {
        out = parent;
        return true;
    }
    out.matrix = ALocaleStrategy::Multiply(node->WorldMatrix()->DevMatrix(), node->Locale(), parent.matrix,
                                           parent.locale, out.locale);
    return true;
}

int drawBelow(Devices::ADrawContext& context, ARenderNode* node, const Frame& parent, bool hidden)
{
    if (!node) return 0;
    hidden = hidden || node->Test(Devices::eNodeHidden);
    Frame frame;
    if (!frameOf(context, node, parent, frame)) return 0;
    if (auto* geometry = InterfaceCast<GeometryNode>(node)) {
        Devices::RenderItem* item = geometry->RenderItem();
        if (!item || !item->RenderGeometry() || (hidden && !item->RenderHidden())) return 0;
        Devices::EffectInstance* effect =
            context.OverrideEffectInstance() ? context.OverrideEffectInstance() : item->EffectInst();
        Devices::AVirtualDevice* device = context.VirtualDevice();
        // Drawn in the view's locale.
        const ADevMatrix world =
            frame.locale == context.ViewLocale()
                ? frame.matrix
                : ALocaleStrategy::ToLocale(ALocaleStrategy::ToAbsolute(frame.matrix, frame.locale),
                                            context.ViewLocale());
        if (!device || !device->ApplyEffect(context, effect, world)) return 0;
        item->RenderGeometry()->Draw(device);
        return 1;
    }
    int drawn = 0;
    if (auto* group = InterfaceCast<BaseGroupNode>(node)) {
        const RenderNodeList& children = group->Children();
        for (int i = 0; i < children.Count(); ++i) drawn += drawBelow(context, children[i], frame, hidden);
    }
    return drawn;
}
} // namespace

int DrawNodeTree(Devices::ADrawContext& context, ARenderNode* node)
{
    return drawBelow(context, node, Frame{context.WorldMatrix(), context.ViewLocale()}, false);
}

} // namespace Kpx::Graphics
