#include "platform/kpx/Kpx/Graphics/DependencyNotifier.h"

#include "platform/kpx/Kpx/Graphics/AWorld.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"
#include "platform/kpx/Kpx/Objects/UString.h"

namespace Kpx::Graphics {

using namespace Objects;

AWorld* DependencyNotifier::World() const
{
    if (!mOwner) return nullptr;
    if (auto* group = InterfaceCast<BaseGroupNode>(mOwner); group && group->World()) return group->World();
    return mOwner->OwnerWorld();
}

bool DependencyNotifier::RemoveNode(ARenderNode* node) const
{
    AWorld* world = World();
    return world && world->Remove(node);
}

NotifierList* NotifierList::GetFromNode(ARenderNode* node, bool create)
{
    if (!node) return nullptr;
    static const UString* const key = Intern(L"NotifierList");
    if (auto* list = static_cast<NotifierList*>(node->GetAttachmentRefCountedData(key))) return list;
    if (!create) return nullptr;
    auto* list = new NotifierList;
    node->AddRefCountedAttachment(key, list);
    return list;
}

void NotifierList::Add(DependencyNotifier* notifier)
{
    if (notifier) mNotifiers.emplace_back(notifier);
}

DependencyNotifier* NotifierList::operator[](int i) const
{
    return i >= 0 && i < Count() ? mNotifiers[static_cast<std::size_t>(i)].get() : nullptr;
}

} // namespace Kpx::Graphics
