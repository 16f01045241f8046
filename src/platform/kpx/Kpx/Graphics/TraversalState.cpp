#include "platform/kpx/Kpx/Graphics/TraversalState.h"

#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Devices/AVirtualDevice.h"

#include <algorithm>

namespace Kpx::Graphics {

using namespace Objects;

void TraversalState::RenderNode(ARenderNode* node) { mNode = node; }

Devices::RenderItem* TraversalState::Item(int i) const
{
    return i >= 0 && i < ItemCount() ? mItems[static_cast<std::size_t>(i)].get() : nullptr;
}

void TraversalState::SetAt(int i, Devices::RenderItem* item)
{
    if (i < 0) return;
    if (i >= ItemCount()) mItems.resize(static_cast<std::size_t>(i) + 1);
    mItems[static_cast<std::size_t>(i)] = item;
}

TraversalState* TraversalState::NewTraversalState() const
{
    auto* s = new TraversalState(*this);
    s->mItems.clear();
    return s;
}

TraversalState* TraversalState::CreateItemState(int i) const
{
    TraversalState* s = NewTraversalState();
    if (Devices::RenderItem* item = Item(i)) s->AddItem(item);
    return s;
}

int TraversalState::Draw(Devices::ADrawContext& context) const
{
    Devices::AVirtualDevice* device = context.VirtualDevice();
    if (!device || (mCulling & eCulled)) return 0;
    const ADevMatrix local = mMatrix ? mMatrix->DevMatrix() : ADevMatrix();
    const ADevMatrix world =
        mLocale.get() == context.ViewLocale()
            ? local
            : ALocaleStrategy::ToLocale(ALocaleStrategy::ToAbsolute(local, mLocale.get()), context.ViewLocale());
    int drawn = 0;
    for (const AutoPtr<Devices::RenderItem>& item : mItems) {
        if (!item || !item->RenderGeometry()) continue;
        Devices::EffectInstance* effect =
            context.OverrideEffectInstance() ? context.OverrideEffectInstance() : item->EffectInst();
        if (!device->ApplyEffect(context, effect, world)) continue;
        item->RenderGeometry()->Draw(device);
        ++drawn;
    }
    return drawn;
}

TraversalState* TraversalStateList::operator[](int i) const
{
    return i >= 0 && i < Count() ? mStates[static_cast<std::size_t>(i)].get() : nullptr;
}

void TraversalStateList::Sort(const Devices::ADrawContext& context)
{
    const vec3<float> d = context.ViewDirection();
    auto depth = [&d](const AutoPtr<TraversalState>& s) {
        const vec3<double> c = s->CurrentBox().Center();
        return c.x * d.x + c.y * d.y + c.z * d.z;
    };
    std::stable_sort(mStates.begin(), mStates.end(),
                     [&](const AutoPtr<TraversalState>& a, const AutoPtr<TraversalState>& b) {
                         return depth(a) > depth(b);
                     });
}

int TraversalStateList::Draw(Devices::ADrawContext& context) const
{
    int drawn = 0;
    for (const AutoPtr<TraversalState>& s : mStates) drawn += s->Draw(context);
    return drawn;
}

} // namespace Kpx::Graphics
