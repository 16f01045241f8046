#include "algorithm/repair/FaceBoxTree.h"

#include <algorithm>
#include <limits>

#include <tbb/parallel_invoke.h>

namespace Morvik::Algorithm::ReMesh {

namespace {

constexpr float kMaxFloat = std::numeric_limits<float>::max();

std::array<float, 3> lowerOf(const FaceBox& box)
{
    return {float(box.min_coord(0)), float(box.min_coord(1)), float(box.min_coord(2))};
}

std::array<float, 3> upperOf(const FaceBox& box)
{
    return {float(box.max_coord(0)), float(box.max_coord(1)), float(box.max_coord(2))};
}

} // namespace

FaceBox faceBox(FaceHandle face)
{
    HalfedgeHandle h = face->halfedge();
    const auto& a = h->vertex()->point();
    const auto& b = h->next()->vertex()->point();
    const auto& c = h->next()->next()->vertex()->point();
    double lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
        lo[i] = std::min({a[i], b[i], c[i]});
        hi[i] = std::max({a[i], b[i], c[i]});
    }
    return FaceBox(lo, hi, face);
}

FaceBoxTreeNode::FaceBoxTreeNode() : lower{kMaxFloat, kMaxFloat, kMaxFloat}, upper{-kMaxFloat, -kMaxFloat, -kMaxFloat} {}

FaceBoxTreeNode::~FaceBoxTreeNode()
{
    if (first && second)
        tbb::parallel_invoke([this] { first.reset(); }, [this] { second.reset(); });
}

void FaceBoxTreeNode::add(FaceBoxTreeItem item)
{
    for (int i = 0; i < 3; ++i) {
        lower[i] = std::min(lower[i], item.lower[i]);
        upper[i] = std::max(upper[i], item.upper[i]);
    }
    items.push_back(std::move(item));
}

FaceBoxTree::FaceBoxTree(const std::vector<FaceBox>& boxes, std::size_t leafCapacity)
    : mRoot(std::make_unique<FaceBoxTreeNode>()), mLeafCapacity(std::max<std::size_t>(leafCapacity, 1))
{
    mRoot->items.reserve(boxes.size());
    for (const FaceBox& box : boxes)
        mRoot->add({lowerOf(box), upperOf(box), box});
    // The root splits on x; each level below turns to the next axis.
    build(*mRoot, -1);
}

void FaceBoxTree::build(FaceBoxTreeNode& node, int parentAxis) const
{
    if (mLeafCapacity >= node.items.size()) {
        node.leaf = true;
        return;
    }
    node.axis = (parentAxis + 1) % 3;
    const int axis = node.axis;
    std::sort(node.items.begin(), node.items.end(),
              [axis](const FaceBoxTreeItem& a, const FaceBoxTreeItem& b) { return a.lower[axis] > b.lower[axis]; });
    node.first = std::make_unique<FaceBoxTreeNode>();
    node.second = std::make_unique<FaceBoxTreeNode>();
    const std::size_t half = node.items.size() / 2;
    for (std::size_t k = 0; k < node.items.size(); ++k)
        (k < half ? node.first : node.second)->add(std::move(node.items[k]));
    std::vector<FaceBoxTreeItem>().swap(node.items);
    tbb::parallel_invoke([&] { build(*node.first, axis); }, [&] { build(*node.second, axis); });
}

std::vector<FaceBox> FaceBoxTree::query(const FaceBox& box) const
{
    std::vector<FaceBox> result;
    const auto lower = lowerOf(box);
    const auto upper = upperOf(box);
    std::vector<const FaceBoxTreeNode*> stack{mRoot.get()};
    while (!stack.empty()) {
        const FaceBoxTreeNode* node = stack.back();
        stack.pop_back();
        if (node == nullptr)
            continue;
        bool overlaps = true;
        for (int i = 0; i < 3; ++i)
            overlaps = overlaps && std::max(node->lower[i], lower[i]) <= std::min(node->upper[i], upper[i]);
        if (!overlaps)
            continue;
        if (node->leaf) {
            for (const auto& item : node->items)
                result.push_back(item.box);
        } else {
            stack.push_back(node->first.get());
            stack.push_back(node->second.get());
        }
    }
    return result;
}

} // namespace Morvik::Algorithm::ReMesh
