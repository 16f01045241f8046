#pragma once

#include "platform/kpx/Kpx/Graphics/RenderNodeList.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"
#include "platform/kpx/Kpx/Objects/IWorld.h"

#include <cstdint>

namespace Kpx::Graphics {

class ARenderNode;

// A plain world: a list of top-level nodes.
class AWorld : public Objects::ARefCounted, public Objects::IBaseInterface, public Objects::IWorld {
public:
    AWorld();
    ~AWorld() override;

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"AWorld"; }
    static Objects::UString* InterfaceID();

    bool SupportsNotification() const override { return false; }
    // Union of the nodes' boxes (hidden nodes included).
    Objects::SBox3 WorldBox(double lod, std::uint32_t flags) const override;

    // False for null or a node already in the world.
    bool Add(ARenderNode* node);
    bool Remove(ARenderNode* node);
    bool Contains(const ARenderNode* node) const { return mNodes.Contains(node); }
    const RenderNodeList& Nodes() const { return mNodes; }
    std::uint8_t State() const { return mState; }
    void State(std::uint8_t state) { mState = state; }

private:
    RenderNodeList mNodes;
    std::uint8_t mState = 0;
};

} // namespace Kpx::Graphics
