#pragma once

#include "platform/kpx/Kpx/Graphics/RenderNodeList.h"
#include "platform/kpx/Kpx/Objects/AAttachable.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"
#include "platform/kpx/Kpx/Objects/IWorld.h"
#include "platform/kpx/Kpx/Objects/IWorldIterator.h"

#include <cstdint>

namespace Kpx::Graphics {

class ARenderNode;

// A world holding top-level nodes in a list. Spatial worlds derive from it
// and override Add, Remove, Count, GetIterator and Clear.
class AWorld : public Objects::ARefCounted,
               public Objects::IBaseInterface,
               public Objects::IWorld,
               public Objects::AAttachable {
public:
    AWorld();
    ~AWorld() override;

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"AWorld"; }
    static Objects::UString* InterfaceID();

    bool SupportsNotification() const override { return mNotification; }
    void SupportsNotification(bool on) { mNotification = on; }
    // Union of the nodes' boxes (hidden nodes included).
    Objects::SBox3 WorldBox(double lod, std::uint32_t flags) const override;

    // False for null or a node already in the world.
    virtual bool Add(ARenderNode* node);
    virtual bool Remove(ARenderNode* node);
    virtual int Count() const { return mNodes.EffectiveCount(); }
    // A new iterator over the top level (the caller Deletes it); an empty
    // world gives an EmptyIterator.
    virtual Objects::IWorldIterator* GetIterator(int filter);
    virtual void Clear();
    bool Contains(const ARenderNode* node) const { return mNodes.Contains(node); }
    const RenderNodeList& Nodes() const { return mNodes; }
    std::uint8_t State() const { return mState; }
    void State(std::uint8_t state) { mState = state; }

protected:
    RenderNodeList& NodeList() { return mNodes; }

private:
    RenderNodeList mNodes;
    std::uint8_t mState = 0;
    bool mNotification = false;
};

// A plain world used as one layer of a scene. The first argument (an
// acceleration structure) is not used; a list is walked in order.
class ARenderList : public AWorld {
public:
    explicit ARenderList(void* acceleration = nullptr, bool notification = true)
    {
        (void)acceleration;
        SupportsNotification(notification);
    }
    const wchar_t* ClassName() const override { return L"ARenderList"; }
};

} // namespace Kpx::Graphics
