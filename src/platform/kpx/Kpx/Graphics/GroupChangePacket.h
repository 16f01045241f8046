#pragma once

#include "platform/kpx/Kpx/Graphics/ChangePacket.h"
#include "platform/kpx/Kpx/Graphics/RenderNodeList.h"

namespace Kpx::Graphics {

class BaseGroupNode;

// The change packet of a group: children to add and to remove. Applying it
// removes first, then adds, each in the order posted.
class GroupChangePacket : public ChangePacket {
public:
    explicit GroupChangePacket(BaseGroupNode* group);

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"GroupChangePacket"; }
    static Objects::UString* InterfaceID();

    BaseGroupNode* Group() const { return mGroup; }
    // Sets eChangeChildAdd.
    void ChildToAdd(ARenderNode* child);
    // Sets eChangeChildRemove.
    void ChildToRemove(ARenderNode* child);
    const RenderNodeList& ChildrenToAdd() const { return mAdd; }
    const RenderNodeList& ChildrenToRemove() const { return mRemove; }

    bool UpdateNode() override;
    IChangePacket* MergeChanges(IChangePacket* later) override;

private:
    BaseGroupNode* mGroup;
    RenderNodeList mAdd;
    RenderNodeList mRemove;
};

} // namespace Kpx::Graphics
