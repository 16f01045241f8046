// Bodies of the plain world and the standard object manager.
#include "platform/kpx/Kpx/Graphics/ARenderNode.h"
#include "platform/kpx/Kpx/Graphics/AWorld.h"
#include "platform/kpx/Kpx/Graphics/ChangeTypes.h"
#include "platform/kpx/Kpx/Graphics/ISpatialCell.h"
#include "platform/kpx/Kpx/Graphics/StandardObjectManager.h"
#include "platform/kpx/Kpx/Objects/UString.h"

namespace Kpx::Graphics {

using namespace Objects;

AWorld::AWorld() = default;

AWorld::~AWorld() { AWorld::Clear(); }

UString* AWorld::InterfaceID()
{
    static UString* const id = Intern(L"AWorld");
    return id;
}

void* AWorld::GetInterface(const UString* id) { return id == InterfaceID() ? this : IBaseInterface::GetInterface(id); }

SBox3 AWorld::WorldBox(double, std::uint32_t) const
{
    SBox3 box;
    for (int i = 0; i < mNodes.Count(); ++i)
        if (ARenderNode* n = mNodes[i]) box.IncludeBox(n->WorldBox());
    return box;
}

bool AWorld::Add(ARenderNode* node)
{
    if (!node || mNodes.Contains(node)) return false;
    mNodes.Add(node);
    node->OwnerWorld(this);
    return true;
}

bool AWorld::Remove(ARenderNode* node)
{
    if (!node || !mNodes.Contains(node)) return false;
    if (node->OwnerWorld() == this) node->OwnerWorld(nullptr);
    return mNodes.Remove(node);
}

namespace {
// Walks a node list in order, skipping empty slots.
class ListIterator : public IWorldIterator {
public:
    explicit ListIterator(const RenderNodeList& nodes) : mNodes(nodes) {}
    void MoveFirst(const vec3<float>&) override { mPosition = -1; }
    ISpatialNode* MoveNext() override
    {
        while (++mPosition < mNodes.Count())
            if (ARenderNode* n = mNodes[mPosition]) return n;
        return nullptr;
    }

private:
    const RenderNodeList& mNodes;
    int mPosition = -1;
};
} // namespace

IWorldIterator* AWorld::GetIterator(int)
{
    if (Count() == 0) return new EmptyIterator;
    mNodes.Compress();
    return new ListIterator(mNodes);
}

void AWorld::Clear()
{
    for (int i = 0; i < mNodes.Count(); ++i)
        if (ARenderNode* n = mNodes[i]; n && n->OwnerWorld() == this) n->OwnerWorld(nullptr);
    mNodes.Clear();
}

UString* ISpatialCell::InterfaceID()
{
    static UString* const id = Intern(L"ISpatialCell");
    return id;
}

void* ISpatialCell::GetInterface(const UString* id)
{
    return id == InterfaceID() ? this : IBaseInterface::GetInterface(id);
}

ISpatialNode* CellIterator::MoveNext()
{
    if (!mCell) return nullptr;
    while (++mPosition < mCell->NodeCount())
        if (ARenderNode* n = mCell->NodeAt(mPosition)) return n;
    if (!mCell->HasChildren()) return nullptr;
    // Children past the last one answer null, which ends the walk.
    return GetNextChild(mPosition - mCell->NodeCount());
}

ISpatialNode* CellIterator::GetNextChild(int index) { return mCell ? mCell->ChildAt(index) : nullptr; }

StandardObjectManager::StandardObjectManager(AWorld* world) : mWorld(world) {}
StandardObjectManager::~StandardObjectManager() = default;

bool StandardObjectManager::AddNode(ARenderNode* node) { return mWorld && mWorld->Add(node); }

bool StandardObjectManager::RemoveNode(ARenderNode* node) { return mWorld && mWorld->Remove(node); }

void StandardObjectManager::ChangeNode(IChangePacket* packet)
{
    if (!packet) return;
    Threads::Lock<Threads::Mutex> guard(mLock);
    mPending.emplace_back(packet);
}

int StandardObjectManager::SyncChanges()
{
    std::vector<AutoPtr<IChangePacket>> packets;
    {
        Threads::Lock<Threads::Mutex> guard(mLock);
        packets.swap(mPending);
    }
    for (AutoPtr<IChangePacket>& packet : packets) {
        // Read first: a packet may consume its bits while it is applied.
        const bool leave = (packet->ChangeType() & eChangeLeaveScene) != 0;
        packet->UpdateNode();
        if (leave) RemoveNode(packet->Node());
    }
    return static_cast<int>(packets.size());
}

int StandardObjectManager::ChangePacketCount() const
{
    Threads::Lock<Threads::Mutex> guard(mLock);
    return static_cast<int>(mPending.size());
}

} // namespace Kpx::Graphics
