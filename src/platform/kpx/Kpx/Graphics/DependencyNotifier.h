#pragma once

#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"

#include <vector>

namespace Kpx::Graphics {

class ARenderNode;
class AWorld;

// Ties a node to an owner node whose world indexes it (a model's group and
// the spatial world of its chunks): RemoveNode takes the node out of that
// world. The owner is not held; it outlives its notifiers.
class DependencyNotifier : public Objects::ARefCounted {
public:
    explicit DependencyNotifier(ARenderNode* owner) : mOwner(owner) {}

    ARenderNode* Owner() const { return mOwner; }
    // The owner's content world when it is a group with one, else the world
    // holding the owner; null when neither exists.
    AWorld* World() const;
    // False when there is no world or the node is not in it.
    bool RemoveNode(ARenderNode* node) const;

private:
    ARenderNode* mOwner;
};

// The notifiers of one node, kept as a counted attachment of the node.
class NotifierList : public Objects::ARefCounted {
public:
    // The node's list; created and attached when missing and create is set,
    // else null.
    static NotifierList* GetFromNode(ARenderNode* node, bool create);

    void Add(DependencyNotifier* notifier);
    int Count() const { return static_cast<int>(mNotifiers.size()); }
    DependencyNotifier* operator[](int i) const;

    // Walks the list: Next answers each notifier, then null.
    class Iterator {
    public:
        explicit Iterator(const NotifierList& list) : mList(list) {}
        DependencyNotifier* Next() { return mList[mPosition++]; }

    private:
        const NotifierList& mList;
        int mPosition = 0;
    };
    Iterator GetIterator() const { return Iterator(*this); }

private:
    std::vector<Objects::AutoPtr<DependencyNotifier>> mNotifiers;
};

} // namespace Kpx::Graphics
