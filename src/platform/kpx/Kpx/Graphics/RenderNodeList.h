#pragma once

#include <vector>

namespace Kpx::Graphics {

class ARenderNode;

// An ordered list of nodes, holding a reference to each. SoftRemove leaves
// an empty slot (so indices stay valid during a traversal) until Compress.
class RenderNodeList {
public:
    RenderNodeList() = default;
    RenderNodeList(const RenderNodeList& other);
    RenderNodeList& operator=(const RenderNodeList& other);
    ~RenderNodeList();

    void Add(ARenderNode* node);
    bool Remove(ARenderNode* node);
    bool RemoveAt(int index);
    bool SoftRemove(ARenderNode* node);
    void Compress();
    void Clear();
    bool Contains(const ARenderNode* node) const { return IndexOf(node) >= 0; }
    int IndexOf(const ARenderNode* node) const;
    // Slots, empty ones included.
    int Count() const { return static_cast<int>(mNodes.size()); }
    // Nodes actually held.
    int EffectiveCount() const;
    // Null for an empty slot or an index out of range.
    ARenderNode* operator[](int index) const;
    ARenderNode* const* RenderNodes() const { return mNodes.data(); }

private:
    std::vector<ARenderNode*> mNodes;
};

} // namespace Kpx::Graphics
