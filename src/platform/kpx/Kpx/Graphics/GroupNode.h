#pragma once

#include "platform/kpx/Kpx/Graphics/ARenderNode.h"
#include "platform/kpx/Kpx/Graphics/RenderNodeList.h"

namespace Kpx::Graphics {

// A node holding child nodes, and optionally a world of further content
// (for example a spatial index of a model's chunks). Children are placed in
// the group's frame.
class BaseGroupNode : public ARenderNode {
public:
    BaseGroupNode();
    ~BaseGroupNode() override;

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"BaseGroupNode"; }
    static Objects::UString* InterfaceID();

    // False for null, the group itself, or a child already present.
    bool AddChild(ARenderNode* child);
    // False when the node is not a child. With soft, the slot stays empty
    // until the list is compressed.
    bool RemoveChild(ARenderNode* child, bool soft = false);
    const RenderNodeList& Children() const { return mChildren; }
    RenderNodeList& Children() { return mChildren; }

    AWorld* World() const { return mContent.get(); }
    void World(AWorld* world);

    // Children and content, through the group's matrix.
    Objects::SBox3 LocalBox() const override;

private:
    RenderNodeList mChildren;
    Objects::AutoPtr<AWorld> mContent;
};

class GroupNode : public BaseGroupNode {
public:
    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"GroupNode"; }
    static Objects::UString* InterfaceID();

    IChangePacket* NewChangePacket() override;
};

} // namespace Kpx::Graphics
