#include "platform/kpx/Kpx/Select/Intersections.h"

#include "platform/kpx/Kpx/Graphics/ARenderNode.h"
#include "platform/kpx/Kpx/Graphics/TraversalState.h"
#include "platform/kpx/Kpx/Select/SelectionContext.h"

#include <algorithm>

namespace Kpx::Graphics {

IIntersection::~IIntersection() = default;

void IIntersection::Node(ARenderNode* node) { mNode = node; }

void IIntersection::CheckOnHitCB(SelectionContext* context, NodeState& state)
{
    if (context && context->SelectionCB().onHit) context->SelectionCB().onHit(context, this, &state, context->SelectionCB().user);
}

IIntersectionList::~IIntersectionList() = default;

IIntersection* IIntersectionList::GetAt(int i) const
{
    return i >= 0 && i < Count() ? mHits[static_cast<std::size_t>(i)].get() : nullptr;
}

void IIntersectionList::Add(IIntersection* hit)
{
    if (hit) mHits.emplace_back(hit);
}

void IIntersectionList::SortByDistance()
{
    std::stable_sort(mHits.begin(), mHits.end(),
                     [](const std::unique_ptr<IIntersection>& a, const std::unique_ptr<IIntersection>& b) {
                         return a->HitDistance() < b->HitDistance();
                     });
}

void IIntersectionList::Truncate(int count)
{
    if (count >= 0 && count < Count()) mHits.resize(static_cast<std::size_t>(count));
}

} // namespace Kpx::Graphics
