#include "platform/kpx/Kpx/Graphics/RenderNodeList.h"

#include "platform/kpx/Kpx/Graphics/ARenderNode.h"

#include <algorithm>

namespace Kpx::Graphics {

RenderNodeList::RenderNodeList(const RenderNodeList& other) : mNodes(other.mNodes)
{
    for (ARenderNode* n : mNodes)
        if (n) n->AddRef();
}

RenderNodeList& RenderNodeList::operator=(const RenderNodeList& other)
{
    if (this != &other) {
        RenderNodeList copy(other);
        Clear();
        mNodes.swap(copy.mNodes);
    }
    return *this;
}

RenderNodeList::~RenderNodeList() { Clear(); }

void RenderNodeList::Add(ARenderNode* node)
{
    if (!node) return;
    node->AddRef();
    mNodes.push_back(node);
}

int RenderNodeList::IndexOf(const ARenderNode* node) const
{
    if (!node) return -1;
    auto it = std::find(mNodes.begin(), mNodes.end(), node);
    return it == mNodes.end() ? -1 : static_cast<int>(it - mNodes.begin());
}

bool RenderNodeList::RemoveAt(int index)
{
    if (index < 0 || index >= Count()) return false;
    ARenderNode* node = mNodes[static_cast<std::size_t>(index)];
    mNodes.erase(mNodes.begin() + index);
    if (node) node->ReleaseRef();
    return true;
}

bool RenderNodeList::Remove(ARenderNode* node) { return RemoveAt(IndexOf(node)); }

bool RenderNodeList::SoftRemove(ARenderNode* node)
{
    const int i = IndexOf(node);
    if (i < 0) return false;
    mNodes[static_cast<std::size_t>(i)] = nullptr;
    node->ReleaseRef();
    return true;
}

void RenderNodeList::Compress() { mNodes.erase(std::remove(mNodes.begin(), mNodes.end(), nullptr), mNodes.end()); }

void RenderNodeList::Clear()
{
    std::vector<ARenderNode*> nodes;
    nodes.swap(mNodes);
    for (ARenderNode* n : nodes)
        if (n) n->ReleaseRef();
}

int RenderNodeList::EffectiveCount() const
{
    return static_cast<int>(std::count_if(mNodes.begin(), mNodes.end(), [](ARenderNode* n) { return n != nullptr; }));
}

ARenderNode* RenderNodeList::operator[](int index) const
{
    return index >= 0 && index < Count() ? mNodes[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace Kpx::Graphics
