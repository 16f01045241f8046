#pragma once

#include "platform/kpx/Kpx/Devices/RenderItem.h"
#include "platform/kpx/Kpx/Graphics/ALocaleStrategy.h"
#include "platform/kpx/Kpx/Graphics/ARenderNode.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"
#include "platform/kpx/Kpx/Objects/SBox3.h"
#include "platform/kpx/Kpx/Objects/SharedMatrix.h"

#include <cstdint>
#include <vector>

namespace Kpx::Devices {
class ADrawContext;
}
namespace Kpx::Objects {
class ISpatialNode;
}

namespace Kpx::Graphics {

// Culling-state bits.
enum ECullingState : std::uint32_t {
    // The node's box lies wholly inside the selection region.
    eInsideRegion = 0x80,
    // Outside the view; nothing of the state is drawn.
    eCulled = 0x400,
};

// The selection side of a traversal state: whether a hit callback asked to
// stop.
class NodeState {
public:
    bool IsAborted() const { return mAborted; }
    void Abort() { mAborted = true; }

private:
    bool mAborted = false;
};

// One node (or spatial cell) on its way to being drawn during a traversal:
// its items, placement, box and the levels of detail chosen for it. Agents
// read and change it; the renderer draws the items left in it.
class TraversalState : public Objects::ARefCounted {
public:
    TraversalState() = default;

    ARenderNode* RenderNode() const { return mNode.get(); }
    void RenderNode(ARenderNode* node);
    Objects::ISpatialNode* SpatialNode() const { return mSpatial; }
    void SpatialNode(Objects::ISpatialNode* node) { mSpatial = node; }

    // Items to draw; entries may be empty (null) after agents took them.
    int ItemCount() const { return static_cast<int>(mItems.size()); }
    Devices::RenderItem* Item(int i) const;
    void SetAt(int i, Devices::RenderItem* item);
    void AddItem(Devices::RenderItem* item) { mItems.emplace_back(item); }
    void ClearItems() { mItems.clear(); }

    // The world matrix (null: identity) in the state's locale.
    Objects::SharedMatrix* WorldMatrix() const { return mMatrix.get(); }
    void WorldMatrix(Objects::SharedMatrix* m) { mMatrix = m; }
    const ALocaleStrategy* Locale() const { return mLocale.get(); }
    void Locale(const ALocaleStrategy* locale) { mLocale = const_cast<ALocaleStrategy*>(locale); }

    // The node's box in the world (the view's locale) and its sphere radius.
    const Objects::SBox3& CurrentBox() const { return mBox; }
    void CurrentBox(const Objects::SBox3& box) { mBox = box; }
    float CurrentLODRadius() const { return mRadius; }
    void CurrentLODRadius(float r) { mRadius = r; }

    float ScreenDistance() const { return mScreenDistance; }
    void ScreenDistance(float d) { mScreenDistance = d; }
    float ScreenSize() const { return mScreenSize; }
    void ScreenSize(float s) { mScreenSize = s; }
    float PixelSize() const { return mPixelSize; }
    void PixelSize(float s) { mPixelSize = s; }
    int LOD() const { return mLOD; }
    void LOD(int l) { mLOD = l; }
    int GeomLOD() const { return mGeomLOD; }
    void GeomLOD(int l) { mGeomLOD = l; }
    int TextureLOD() const { return mTextureLOD; }
    void TextureLOD(int l) { mTextureLOD = l; }
    int ShaderLOD() const { return mShaderLOD; }
    void ShaderLOD(int l) { mShaderLOD = l; }
    std::uint32_t CullingState() const { return mCulling; }
    void CullingState(std::uint32_t bits) { mCulling = bits; }
    NodeState& SelectionState() { return mSelection; }
    const NodeState& SelectionState() const { return mSelection; }
    const vec4<float>& ExtraColorAndAlpha() const { return mExtra; }
    void ExtraColorAndAlpha(const vec4<float>& c) { mExtra = c; }
    // The nodes from the root down to this one.
    const std::vector<ARenderNode*>& Path() const { return mPath; }
    void Path(std::vector<ARenderNode*> path) { mPath = std::move(path); }
    // An object the state keeps in step with (null: none).
    void* SyncObject() const { return mSync; }
    void SyncObject(void* sync) { mSync = sync; }

    // A new state like this one without items (references: none yet).
    TraversalState* NewTraversalState() const;
    // A new state like this one holding only item i.
    TraversalState* CreateItemState(int i) const;
    // Draws the items left, each with its effect (or the context's
    // override); answers the number drawn.
    int Draw(Devices::ADrawContext& context) const;

private:
    Objects::AutoPtr<ARenderNode> mNode;
    Objects::ISpatialNode* mSpatial = nullptr;
    std::vector<Objects::AutoPtr<Devices::RenderItem>> mItems;
    Objects::AutoPtr<Objects::SharedMatrix> mMatrix;
    Objects::AutoPtr<ALocaleStrategy> mLocale;
    Objects::SBox3 mBox;
    float mRadius = 0.0f;
    float mScreenDistance = 0.0f, mScreenSize = 0.0f, mPixelSize = 0.0f;
    int mLOD = 15, mGeomLOD = 15, mTextureLOD = 15, mShaderLOD = 15;
    std::uint32_t mCulling = 0;
    NodeState mSelection;
    vec4<float> mExtra{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<ARenderNode*> mPath;
    void* mSync = nullptr;
};

// States kept for a later draw (transparent items, deferred work).
class TraversalStateList : public Objects::ARefCounted {
public:
    void Add(TraversalState* state)
    {
        if (state) mStates.emplace_back(state);
    }
    int Count() const { return static_cast<int>(mStates.size()); }
    TraversalState* operator[](int i) const;
    void Clear() { mStates.clear(); }
    // Farthest first along the context's view direction (by box centre), so
    // that blended items are drawn back to front.
    void Sort(const Devices::ADrawContext& context);
    int Draw(Devices::ADrawContext& context) const;

private:
    std::vector<Objects::AutoPtr<TraversalState>> mStates;
};

} // namespace Kpx::Graphics
