#pragma once

#include "fbx/core/base/FbxDynArray.h"

namespace didido {

class FbxConnectionFilter;

// One end of connections: ordered source and destination lists, each entry
// with a connection type, and filtered views built on demand and kept
// current by every later change. A hub links hubs only; the property layer
// decides which property a hub stands for.
class FbxConnectionHub {
public:
    enum EFlags : unsigned {
        eAcceptSources = 0x1,
        eAcceptDestinations = 0x2,
        eOneWayDestination = 0x4,
        eViewMode = 0x8,
        eViewOnDemand = 0x10,
        eDefault = 0x20,
        eDestroying = 0x40,
    };
    enum EEvent {
        eRequestSource = 0,
        eRequestDestination = 1,
        eAboutToAddSource = 2,
        eAboutToAddDestination = 3,
        eSourceAdded = 4,
        eDestinationAdded = 5,
        eAboutToRemoveSource = 6,
        eAboutToRemoveDestination = 7,
        eSourceRemoved = 8,
        eDestinationRemoved = 9,
        eBeforeReplaceSource = 10,
        eAfterReplaceSource = 11,
        eBeforeReplaceDestination = 12,
        eAfterReplaceDestination = 13,
        eBeforeMoveSource = 14,
        eAfterMoveSource = 15,
    };
    static constexpr int kOneWayType = 0x80;
    static constexpr int kMaxViews = 256;

    struct Entry {
        FbxConnectionHub* mHub;
        int mType;
    };

    explicit FbxConnectionHub(void* owner = nullptr);
    FbxConnectionHub(const FbxConnectionHub&) = delete;
    FbxConnectionHub& operator=(const FbxConnectionHub&) = delete;
    virtual ~FbxConnectionHub();

    // Allocates a hub without owner; null when allocation fails.
    static FbxConnectionHub* Create();
    // Marks, disconnects everything, drops the views, destroys and frees.
    void Destroy();

    virtual bool DisconnectHook(FbxConnectionHub* other, FbxConnectionHub* hub);
    virtual bool ConnectionEvent(int event, FbxConnectionHub* hub, int index, FbxConnectionHub* other, int type,
                                 FbxConnectionHub* extra);
    virtual void ConnectionsChanged(FbxConnectionHub* hub);
    virtual bool SetParent(FbxConnectionHub* parent);

    void* GetOwner() const { return mOwner; }
    unsigned GetFlags() const { return mFlags; }
    void SetFlags(unsigned flags) { mFlags = flags; }
    FbxConnectionHub* GetParent() const { return mParent; }
    FbxConnectionFilter* GetFilter() const { return mFilter; }
    bool IsView() const { return (mFlags & eViewMode) != 0; }

    // Neighbours are the hubs before which the new entries go (null: append).
    bool Connect(FbxConnectionHub* source, FbxConnectionHub* destinationNeighbour, FbxConnectionHub* destination,
                 FbxConnectionHub* sourceNeighbour, int type);
    static bool ConnectPoints(FbxConnectionHub* source, FbxConnectionHub* destination, int type);
    bool ConnectSource(FbxConnectionHub* source, int type);
    bool ConnectDestination(FbxConnectionHub* destination, int type);
    bool ConnectSourceAt(int index, FbxConnectionHub* source, int type);
    bool ConnectDestinationAt(int index, FbxConnectionHub* destination, int type);
    static bool ConnectAt(FbxConnectionHub* source, int destinationIndex, FbxConnectionHub* destination,
                          int sourceIndex, int type);
    static bool Disconnect(FbxConnectionHub* source, FbxConnectionHub* destination);
    bool DisconnectSource(FbxConnectionHub* source);
    bool DisconnectDestination(FbxConnectionHub* destination);
    bool DisconnectSourceAt(int index);
    bool DisconnectDestinationAt(int index);
    bool DisconnectAllSources();
    bool DisconnectAllDestinations();
    bool DisconnectAll();
    // Empties both lists without events or changes on the other hubs (used
    // only while the whole object system is torn down).
    void WipeConnections();

    bool ReplaceSource(FbxConnectionHub* oldSource, FbxConnectionHub* newSource, int indexInNewDestinations);
    bool ReplaceDestination(FbxConnectionHub* oldDestination, FbxConnectionHub* newDestination,
                            int indexInNewSources);
    bool SetSourceAt(int index, FbxConnectionHub* source);
    bool SetDestinationAt(int index, FbxConnectionHub* destination);
    bool MoveSource(int from, int to);
    bool MoveSourceTo(FbxConnectionHub* hub, FbxConnectionHub* target);
    bool SwapSources(int a, int b);

    bool IsConnectedSource(const FbxConnectionHub* hub) const { return FindSource(hub) >= 0; }
    bool IsConnectedDestination(const FbxConnectionHub* hub) const { return FindDestination(hub) >= 0; }
    int FindSource(const FbxConnectionHub* hub) const;
    int FindDestination(const FbxConnectionHub* hub) const;
    int GetSourceCount() const { return mSources.GetCount(); }
    FbxConnectionHub* GetSource(int index) const;
    int GetSourceType(int index) const;
    int GetDestinationCount() const { return mDestinations.GetCount(); }
    FbxConnectionHub* GetDestination(int index) const;
    int GetDestinationType(int index) const;

    // The view for the filter (this hub for null), made on first request.
    FbxConnectionHub* GetView(FbxConnectionFilter* filter);
    int AddView(FbxConnectionHub* view);
    bool RemoveView(FbxConnectionHub* view);
    FbxConnectionHub* FindView(const FbxConnectionFilter* filter) const;
    void ClearViews();
    void SetFilter(FbxConnectionFilter* filter, unsigned mode);

    bool IsValidSource(const FbxConnectionHub* hub) const;
    bool IsValidDestination(const FbxConnectionHub* hub) const;
    bool IsValidSourceConnection(const FbxConnectionHub* hub, int type) const;
    bool IsValidDestinationConnection(const FbxConnectionHub* hub, int type) const;
    bool RequestSourceConnection(FbxConnectionHub* hub, int type);
    bool RequestDestinationConnection(FbxConnectionHub* hub, int type);
    static bool Reparent(FbxConnectionHub* newParent, FbxConnectionHub* hub);
    static bool DetachSelfParent(FbxConnectionHub* hub);

private:
    void* mOwner;
    unsigned mFlags;
    FbxConnectionHub* mParent = nullptr;
    FbxDynArray<Entry> mSources;
    FbxDynArray<Entry> mDestinations;
    FbxDynArray<FbxConnectionHub*> mViews;
    FbxConnectionFilter* mFilter = nullptr;
};

} // namespace didido
