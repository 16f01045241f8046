#pragma once

#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"
#include "platform/kpx/Kpx/Objects/Threads.h"

#include <cstdint>

namespace Kpx::Graphics {

class ARenderNode;

// A recorded change of one node: values posted by its post operations and a
// 32-bit change type (EChangeType bits) that callers OR into.
class IChangePacket : public Objects::ARefCounted, public Objects::IBaseInterface {
public:
    void* GetInterface(const Objects::UString* id) override;
    static Objects::UString* InterfaceID();

    std::uint32_t ChangeType() const { return mChangeType; }
    void ChangeType(std::uint32_t bits) { mChangeType = bits; }
    virtual ARenderNode* Node() const = 0;
    // Applies the packet to its node now; false when it has no node.
    virtual bool UpdateNode() = 0;
    // Folds a later packet of the same node into this one (later values
    // win) and answers this packet; null, with nothing changed, for another
    // node or kind.
    virtual IChangePacket* MergeChanges(IChangePacket* later) = 0;
    // A lock for packets that are filled and applied on different threads.
    Objects::Threads::SpinMutex& Mutex() const { return mMutex; }

private:
    mutable Objects::Threads::SpinMutex mMutex;
    std::uint32_t mChangeType = 0;
};

} // namespace Kpx::Graphics
