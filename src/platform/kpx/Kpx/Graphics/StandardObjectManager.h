#pragma once

#include "platform/kpx/Kpx/Graphics/AWorld.h"
#include "platform/kpx/Kpx/Graphics/IChangePacket.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"
#include "platform/kpx/Kpx/Objects/Threads.h"

#include <vector>

namespace Kpx::Graphics {

// Adds and removes a world's nodes, and queues their changes.
class IObjectManager {
public:
    virtual ~IObjectManager() = default;
    virtual bool AddNode(ARenderNode* node) = 0;
    virtual bool RemoveNode(ARenderNode* node) = 0;
    virtual void ChangeNode(IChangePacket* packet) = 0;
    virtual int SyncChanges() = 0;
    virtual int ChangePacketCount() const = 0;
    virtual AWorld* World() const = 0;
};

// Nodes are added and removed at once. ChangeNode keeps the packet (with a
// reference) until SyncChanges, which applies every kept packet in the
// order given and then removes the nodes whose packets carry
// eChangeLeaveScene. Packets queued while SyncChanges runs wait for the
// next one.
class StandardObjectManager : public IObjectManager {
public:
    explicit StandardObjectManager(AWorld* world);
    ~StandardObjectManager() override;

    bool AddNode(ARenderNode* node) override;
    bool RemoveNode(ARenderNode* node) override;
    void ChangeNode(IChangePacket* packet) override;
    // The number of packets applied.
    int SyncChanges() override;
    int ChangePacketCount() const override;
    AWorld* World() const override { return mWorld.get(); }

private:
    Objects::AutoPtr<AWorld> mWorld;
    mutable Objects::Threads::Mutex mLock;
    std::vector<Objects::AutoPtr<IChangePacket>> mPending;
};

} // namespace Kpx::Graphics
