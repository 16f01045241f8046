#include "platform/kpx/Kpx/Graphics/SceneDraw.h"

#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Devices/AVirtualDevice.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"

namespace Kpx::Graphics {

using namespace Objects;

namespace {
int drawBelow(Devices::ADrawContext& context, ARenderNode* node, const ADevMatrix& parent, bool hidden)
{
    if (!node) return 0;
    hidden = hidden || node->Test(Devices::eNodeHidden);
    const ADevMatrix world =
        node->WorldMatrix() ? ADevMatrix::Multiply(node->WorldMatrix()->DevMatrix(), parent) : parent;
    if (auto* geometry = InterfaceCast<GeometryNode>(node)) {
        Devices::RenderItem* item = geometry->RenderItem();
        if (!item || !item->RenderGeometry() || (hidden && !item->RenderHidden())) return 0;
        Devices::EffectInstance* effect =
            context.OverrideEffectInstance() ? context.OverrideEffectInstance() : item->EffectInst();
        Devices::AVirtualDevice* device = context.VirtualDevice();
        if (!device || !device->ApplyEffect(context, effect, world)) return 0;
        item->RenderGeometry()->Draw(device);
        return 1;
    }
    int drawn = 0;
    if (auto* group = InterfaceCast<BaseGroupNode>(node)) {
        const RenderNodeList& children = group->Children();
        for (int i = 0; i < children.Count(); ++i) drawn += drawBelow(context, children[i], world, hidden);
    }
    return drawn;
}
} // namespace

int DrawNodeTree(Devices::ADrawContext& context, ARenderNode* node)
{
    return drawBelow(context, node, context.WorldMatrix(), false);
}

} // namespace Kpx::Graphics
