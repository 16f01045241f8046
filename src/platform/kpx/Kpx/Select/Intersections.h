#pragma once

#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"
#include "platform/kpx/Kpx/Objects/SharedMatrix.h"

#include <memory>
#include <vector>

namespace Kpx::Graphics {

class ARenderNode;
class NodeState;
class SelectionContext;

// One hit of a pick: the node, the path of nodes above it, its world
// matrix, the face (−1 for a whole node), the world point and its distance
// along the view ray.
class IIntersection {
public:
    virtual ~IIntersection();

    ARenderNode* Node() const { return mNode.get(); }
    void Node(ARenderNode* node);
    const std::vector<ARenderNode*>& Path() const { return mPath; }
    void Path(const std::vector<ARenderNode*>& path) { mPath = path; }
    Objects::SharedMatrix* Matrix() const { return mMatrix.get(); }
    void Matrix(Objects::SharedMatrix* m) { mMatrix = m; }
    int FaceIndex() const { return mFace; }
    void FaceIndex(int face) { mFace = face; }
    const vec3<float>& WorldPoint() const { return mPoint; }
    void WorldPoint(const vec3<float>& p) { mPoint = p; }
    float HitDistance() const { return mDistance; }
    void HitDistance(float d) { mDistance = d; }
    // Calls the context's hit callback (when it has one) with this hit.
    void CheckOnHitCB(SelectionContext* context, NodeState& state);

private:
    Objects::AutoPtr<ARenderNode> mNode;
    std::vector<ARenderNode*> mPath;
    Objects::AutoPtr<Objects::SharedMatrix> mMatrix;
    int mFace = -1;
    vec3<float> mPoint;
    float mDistance = 0.0f;
};

// The hits of a pick, in the order added.
class IIntersectionList {
public:
    virtual ~IIntersectionList();
    void Clear() { mHits.clear(); }
    int Count() const { return static_cast<int>(mHits.size()); }
    IIntersection* GetAt(int i) const;
    // Takes ownership.
    void Add(IIntersection* hit);
    // A new hit for a whole item, not yet in the list (the caller Adds it).
    IIntersection* NewItemIntersection() const { return new IIntersection; }
    // Nearest first; equal distances keep their order.
    void SortByDistance();
    void Truncate(int count);

private:
    std::vector<std::unique_ptr<IIntersection>> mHits;
};

} // namespace Kpx::Graphics
