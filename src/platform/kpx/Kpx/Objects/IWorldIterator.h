#pragma once

#include "platform/kpx/Kpx/Math.h"

namespace Kpx::Objects {

class ISpatialNode;

// Walks the top level of a world or the content of a cell. MoveFirst starts
// (or restarts) the walk; MoveNext answers the next element, or null past
// the end. The caller disposes of the iterator with Delete.
class IWorldIterator {
public:
    virtual ~IWorldIterator() = default;
    virtual void MoveFirst(const vec3<float>& viewPoint) = 0;
    virtual ISpatialNode* MoveNext() = 0;
    // Whether the next element should be visited after the others.
    virtual bool IsNextDeferred() const { return false; }
    // The object the walk must lock while it reads, if any.
    virtual void* SyncObject() const { return nullptr; }
    virtual bool Synchronized() const { return false; }
    virtual void Delete() { delete this; }
};

// The walk of a world without content.
class EmptyIterator : public IWorldIterator {
public:
    void MoveFirst(const vec3<float>&) override {}
    ISpatialNode* MoveNext() override { return nullptr; }
};

} // namespace Kpx::Objects
