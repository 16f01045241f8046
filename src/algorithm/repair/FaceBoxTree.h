#pragma once
// A binary tree over the bounding boxes of a repair polyhedron's faces, used
// to find candidate pairs for the self-intersection test. Each inner node
// splits its items at the median of their lower bounds on one axis (x, y, z
// in turn); subtrees are built and freed in parallel. Bounds are compared in
// single precision, which keeps the order of values, so no overlap is lost.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include <CGAL/Box_intersection_d/Box_with_handle_d.h>

#include "algorithm/repair/RepairPolyhedron.h"

namespace Morvik::Algorithm::ReMesh {

using FaceBox = CGAL::Box_intersection_d::Box_with_handle_d<double, 3, FaceHandle>;

// The box of a face's three corners.
FaceBox faceBox(FaceHandle face);

struct FaceBoxTreeItem {
    std::array<float, 3> lower;
    std::array<float, 3> upper;
    FaceBox box;
};

struct FaceBoxTreeNode {
    std::array<float, 3> lower;
    std::array<float, 3> upper;
    std::unique_ptr<FaceBoxTreeNode> first;
    std::unique_ptr<FaceBoxTreeNode> second;
    std::vector<FaceBoxTreeItem> items;
    int axis = 0;
    bool leaf = false;

    FaceBoxTreeNode();
    // Frees the subtrees in parallel.
    ~FaceBoxTreeNode();
    void add(FaceBoxTreeItem item);
};

class FaceBoxTree {
public:
    static constexpr std::size_t kLeafCapacity = 25;

    FaceBoxTree(const std::vector<FaceBox>& boxes, std::size_t leafCapacity = kLeafCapacity);

    // Every item of every leaf whose bounds overlap the box.
    std::vector<FaceBox> query(const FaceBox& box) const;
    const FaceBoxTreeNode& root() const { return *mRoot; }

private:
    void build(FaceBoxTreeNode& node, int parentAxis) const;

    std::unique_ptr<FaceBoxTreeNode> mRoot;
    std::size_t mLeafCapacity;
};

} // namespace Morvik::Algorithm::ReMesh
