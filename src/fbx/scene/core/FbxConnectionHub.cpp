#include "fbx/scene/core/FbxConnectionHub.h"

#include <new>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/scene/core/FbxConnectionFilter.h"

namespace didido {
namespace {

using Entry = FbxConnectionHub::Entry;

int IndexOf(const FbxDynArray<Entry>& list, const FbxConnectionHub* hub)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (list[i].mHub == hub)
            return i;
    return -1;
}

// Where an entry inserted at parent position p lands in a view (whose
// entries occur in the parent in the same order).
int ViewIndex(const FbxDynArray<Entry>& parent, const FbxDynArray<Entry>& view, int p)
{
    if (p < 0)
        return -1;
    if (p >= parent.GetCount())
        return view.GetCount();
    int j = 0;
    for (int i = 0; i < p && j < view.GetCount(); ++i)
        if (parent[i].mHub == view[j].mHub)
            ++j;
    return j;
}

FbxConnectionHub* RootOf(FbxConnectionHub* hub)
{
    while (hub && hub->IsView() && hub->GetParent())
        hub = hub->GetParent();
    return hub;
}

// Views of a hub that take part in one change, with their list index.
struct Participant {
    FbxConnectionHub* view;
    int index;
};

} // namespace

FbxConnectionHub::FbxConnectionHub(void* owner)
    : mOwner(owner), mFlags(eAcceptSources | eAcceptDestinations | eDefault)
{
}

FbxConnectionHub::~FbxConnectionHub()
{
    // A hub that goes away leaves no entry behind on any other hub, whatever
    // the accept flags and filters say.
    mFlags |= eDestroying;
    DisconnectAll();
    if (mFilter)
        mFilter->Unref();
    mFilter = nullptr;
}

FbxConnectionHub* FbxConnectionHub::Create()
{
    return new (FbxMalloc(sizeof(FbxConnectionHub))) FbxConnectionHub(nullptr);
}

void FbxConnectionHub::Destroy()
{
    mFlags |= eDestroying;
    if (!IsView()) {
        DisconnectAllSources();
        DisconnectAllDestinations();
    }
    ClearViews();
    this->~FbxConnectionHub();
    FbxFree(this);
}

bool FbxConnectionHub::DisconnectHook(FbxConnectionHub* other, FbxConnectionHub* hub)
{
    return mParent ? mParent->DisconnectHook(other, hub) : false;
}

bool FbxConnectionHub::ConnectionEvent(int event, FbxConnectionHub* hub, int index, FbxConnectionHub* other, int type,
                                       FbxConnectionHub* extra)
{
    if (!mParent || (mFlags & eViewOnDemand))
        return true;
    return mParent->ConnectionEvent(event, hub, index, other, type, extra);
}

void FbxConnectionHub::ConnectionsChanged(FbxConnectionHub* hub)
{
    if (mParent)
        mParent->ConnectionsChanged(hub);
}

bool FbxConnectionHub::SetParent(FbxConnectionHub* parent)
{
    if (parent == mParent)
        return false;
    if (parent) {
        if (mParent)
            SetParent(nullptr);
        mParent = parent;
        if (IsView()) {
            parent->AddView(this);
            for (int i = 0; i < parent->mSources.GetCount(); ++i)
                if (IsValidSourceConnection(parent->mSources[i].mHub, parent->mSources[i].mType))
                    mSources.Add(parent->mSources[i]);
            for (int i = 0; i < parent->mDestinations.GetCount(); ++i)
                if (IsValidDestinationConnection(parent->mDestinations[i].mHub, parent->mDestinations[i].mType))
                    mDestinations.Add(parent->mDestinations[i]);
        }
        return true;
    }
    if (IsView() && mParent)
        mParent->RemoveView(this);
    mParent = nullptr;
    return true;
}

bool FbxConnectionHub::Connect(FbxConnectionHub* source, FbxConnectionHub* destinationNeighbour,
                               FbxConnectionHub* destination, FbxConnectionHub* sourceNeighbour, int type)
{
    // Tested at each view on the way up, made between the root hubs.
    for (;;) {
        if (!source || !destination || source == destination)
            return false;
        if (destination->mFlags & eOneWayDestination)
            type |= kOneWayType;
        if (!destination->RequestSourceConnection(source, type))
            return false;
        if (!(type & kOneWayType) && !source->RequestDestinationConnection(destination, type))
            return false;
        if (!source->IsView() && !destination->IsView())
            break;
        if (source->IsView())
            source = source->mParent;
        if (destination->IsView())
            destination = destination->mParent;
    }
    const bool oneWay = (type & kOneWayType) != 0;
    FbxConnectionHub* s = source;
    FbxConnectionHub* d = destination;

    d->ConnectionEvent(eAboutToAddSource, d, -1, s, type, nullptr);
    if (!oneWay)
        s->ConnectionEvent(eAboutToAddDestination, s, -1, d, type, nullptr);

    const int dIndex = sourceNeighbour && IndexOf(d->mSources, sourceNeighbour) >= 0 ? IndexOf(d->mSources, sourceNeighbour)
                                                                                     : d->mSources.GetCount();
    int sIndex = -1;
    if (!oneWay)
        sIndex = destinationNeighbour && IndexOf(s->mDestinations, destinationNeighbour) >= 0
                     ? IndexOf(s->mDestinations, destinationNeighbour)
                     : s->mDestinations.GetCount();

    FbxDynArray<Participant> dViews;
    FbxDynArray<Participant> sViews;
    for (int i = 0; i < d->mViews.GetCount(); ++i) {
        FbxConnectionHub* view = d->mViews[i];
        if (!(view->mFlags & eAcceptSources) || (view->mFilter && !view->mFilter->IsValidConnection(s, type)))
            continue;
        if (!view->ConnectionEvent(eRequestSource, view, -1, s, type, nullptr))
            continue;
        dViews.Add({view, ViewIndex(d->mSources, view->mSources, dIndex)});
    }
    if (!oneWay)
        for (int i = 0; i < s->mViews.GetCount(); ++i) {
            FbxConnectionHub* view = s->mViews[i];
            if (!(view->mFlags & eAcceptDestinations) ||
                (view->mFilter && !view->mFilter->IsValidConnection(d, type)))
                continue;
            if (!view->ConnectionEvent(eRequestDestination, view, -1, d, type, nullptr))
                continue;
            sViews.Add({view, ViewIndex(s->mDestinations, view->mDestinations, sIndex)});
        }
    for (int i = 0; i < dViews.GetCount(); ++i)
        dViews[i].view->ConnectionEvent(eAboutToAddSource, dViews[i].view, -1, s, type, nullptr);
    for (int i = 0; i < sViews.GetCount(); ++i)
        sViews[i].view->ConnectionEvent(eAboutToAddDestination, sViews[i].view, -1, d, type, nullptr);

    const int dAt = d->mSources.InsertAt(dIndex, Entry{s, type});
    if (dAt < 0)
        return false;
    int sAt = -1;
    if (!oneWay) {
        sAt = s->mDestinations.InsertAt(sIndex, Entry{d, type});
        if (sAt < 0) {
            d->mSources.RemoveAt(dAt);
            return false;
        }
    }
    for (int i = 0; i < dViews.GetCount(); ++i)
        dViews[i].index = dViews[i].view->mSources.InsertAt(dViews[i].index, Entry{s, type});
    for (int i = 0; i < sViews.GetCount(); ++i)
        sViews[i].index = sViews[i].view->mDestinations.InsertAt(sViews[i].index, Entry{d, type});

    d->ConnectionEvent(eSourceAdded, d, dAt, s, type, nullptr);
    if (!oneWay)
        s->ConnectionEvent(eDestinationAdded, s, sAt, d, type, nullptr);
    for (int i = 0; i < dViews.GetCount(); ++i)
        dViews[i].view->ConnectionEvent(eSourceAdded, dViews[i].view, dViews[i].index, s, type, nullptr);
    for (int i = 0; i < sViews.GetCount(); ++i)
        sViews[i].view->ConnectionEvent(eDestinationAdded, sViews[i].view, sViews[i].index, d, type, nullptr);
    return true;
}

bool FbxConnectionHub::ConnectPoints(FbxConnectionHub* source, FbxConnectionHub* destination, int type)
{
    return destination && destination->Connect(source, nullptr, destination, nullptr, type);
}

bool FbxConnectionHub::ConnectSource(FbxConnectionHub* source, int type)
{
    return Connect(source, nullptr, this, nullptr, type);
}

bool FbxConnectionHub::ConnectDestination(FbxConnectionHub* destination, int type)
{
    return Connect(this, nullptr, destination, nullptr, type);
}

bool FbxConnectionHub::ConnectSourceAt(int index, FbxConnectionHub* source, int type)
{
    return Connect(source, nullptr, this, GetSource(index), type);
}

bool FbxConnectionHub::ConnectDestinationAt(int index, FbxConnectionHub* destination, int type)
{
    return Connect(this, GetDestination(index), destination, nullptr, type);
}

bool FbxConnectionHub::ConnectAt(FbxConnectionHub* source, int destinationIndex, FbxConnectionHub* destination,
                                 int sourceIndex, int type)
{
    if (!source || !destination)
        return false;
    return destination->Connect(source, source->GetDestination(destinationIndex), destination,
                                destination->GetSource(sourceIndex), type);
}

bool FbxConnectionHub::Disconnect(FbxConnectionHub* source, FbxConnectionHub* destination)
{
    if (!source || !destination)
        return false;
    source = RootOf(source);
    destination = RootOf(destination);
    FbxConnectionHub* s = source;
    FbxConnectionHub* d = destination;
    const bool destroying = ((s->mFlags | d->mFlags) & eDestroying) != 0;
    if (!destroying && (!(d->mFlags & eAcceptSources) || (d->mFilter && !d->mFilter->IsValid(s))))
        return false;
    if (!destroying && (!(s->mFlags & eAcceptDestinations) || (s->mFilter && !s->mFilter->IsValid(d))))
        return false;
    const int e = IndexOf(d->mSources, s);
    const int dd = IndexOf(s->mDestinations, d);
    if (e < 0 && dd < 0)
        return false;

    FbxDynArray<FbxConnectionHub*> dViews;
    FbxDynArray<FbxConnectionHub*> sViews;
    if (e >= 0)
        for (int i = 0; i < d->mViews.GetCount(); ++i) {
            FbxConnectionHub* view = d->mViews[i];
            if ((view->mFlags & eAcceptSources) && (!view->mFilter || view->mFilter->IsValid(s)))
                dViews.Add(view);
        }
    if (dd >= 0)
        for (int i = 0; i < s->mViews.GetCount(); ++i) {
            FbxConnectionHub* view = s->mViews[i];
            if ((view->mFlags & eAcceptDestinations) && (!view->mFilter || view->mFilter->IsValid(d)))
                sViews.Add(view);
        }
    if (e >= 0)
        d->ConnectionEvent(eAboutToRemoveSource, d, e, s, 0, nullptr);
    if (dd >= 0)
        s->ConnectionEvent(eAboutToRemoveDestination, s, dd, d, 0, nullptr);
    for (int i = 0; i < dViews.GetCount(); ++i)
        dViews[i]->ConnectionEvent(eAboutToRemoveSource, dViews[i], -1, s, 0, nullptr);
    for (int i = 0; i < sViews.GetCount(); ++i)
        sViews[i]->ConnectionEvent(eAboutToRemoveDestination, sViews[i], -1, d, 0, nullptr);

    // Handlers may have changed the lists: look the entries up again.
    const int eNow = IndexOf(d->mSources, s);
    const int dNow = IndexOf(s->mDestinations, d);
    FbxDynArray<int> dViewIndex;
    FbxDynArray<int> sViewIndex;
    for (int i = 0; i < dViews.GetCount(); ++i)
        dViewIndex.Add(IndexOf(dViews[i]->mSources, s));
    for (int i = 0; i < sViews.GetCount(); ++i)
        sViewIndex.Add(IndexOf(sViews[i]->mDestinations, d));
    if (eNow >= 0)
        d->mSources.RemoveAt(eNow);
    if (dNow >= 0)
        s->mDestinations.RemoveAt(dNow);
    for (int i = 0; i < dViews.GetCount(); ++i)
        if (dViewIndex[i] >= 0)
            dViews[i]->mSources.RemoveAt(dViewIndex[i]);
    for (int i = 0; i < sViews.GetCount(); ++i)
        if (sViewIndex[i] >= 0)
            sViews[i]->mDestinations.RemoveAt(sViewIndex[i]);

    if (eNow >= 0)
        d->ConnectionEvent(eSourceRemoved, d, eNow, s, 0, nullptr);
    if (dNow >= 0)
        s->ConnectionEvent(eDestinationRemoved, s, dNow, d, 0, nullptr);
    for (int i = 0; i < dViews.GetCount(); ++i)
        if (dViewIndex[i] >= 0)
            dViews[i]->ConnectionEvent(eSourceRemoved, dViews[i], dViewIndex[i], s, 0, nullptr);
    for (int i = 0; i < sViews.GetCount(); ++i)
        if (sViewIndex[i] >= 0)
            sViews[i]->ConnectionEvent(eDestinationRemoved, sViews[i], sViewIndex[i], d, 0, nullptr);
    if (!s->DisconnectHook(d, s)) {
        d->ConnectionsChanged(d);
        s->ConnectionsChanged(s);
    }
    return true;
}

bool FbxConnectionHub::DisconnectSource(FbxConnectionHub* source) { return Disconnect(source, this); }
bool FbxConnectionHub::DisconnectDestination(FbxConnectionHub* destination) { return Disconnect(this, destination); }

bool FbxConnectionHub::DisconnectSourceAt(int index)
{
    FbxConnectionHub* source = GetSource(index);
    return source && Disconnect(source, this);
}

bool FbxConnectionHub::DisconnectDestinationAt(int index)
{
    FbxConnectionHub* destination = GetDestination(index);
    return destination && Disconnect(this, destination);
}

bool FbxConnectionHub::DisconnectAllSources()
{
    bool all = true;
    for (int i = mSources.GetCount() - 1; i >= 0;) {
        all = Disconnect(mSources[i].mHub, this) && all;
        const int last = mSources.GetCount() - 1;
        i = (i - 1 < last) ? i - 1 : last;
    }
    return all;
}

bool FbxConnectionHub::DisconnectAllDestinations()
{
    bool all = true;
    for (int i = mDestinations.GetCount() - 1; i >= 0;) {
        all = Disconnect(this, mDestinations[i].mHub) && all;
        const int last = mDestinations.GetCount() - 1;
        i = (i - 1 < last) ? i - 1 : last;
    }
    return all;
}

bool FbxConnectionHub::DisconnectAll()
{
    bool all = true;
    if (!IsView()) {
        all = DisconnectAllSources();
        all = DisconnectAllDestinations() && all;
    }
    ClearViews();
    return all;
}

void FbxConnectionHub::WipeConnections()
{
    mSources.Clear();
    mDestinations.Clear();
    ClearViews();
}

bool FbxConnectionHub::ReplaceSource(FbxConnectionHub* oldSource, FbxConnectionHub* newSource,
                                     int indexInNewDestinations)
{
    const int i = FindSource(oldSource);
    if (i < 0 || !newSource)
        return false;
    ConnectionEvent(eBeforeReplaceDestination, this, -1, oldSource, 0, newSource);
    oldSource->ConnectionEvent(eBeforeReplaceSource, oldSource, -1, this, 0, newSource);
    bool connected = false;
    if (Disconnect(oldSource, this))
        connected = Connect(newSource, newSource->GetDestination(indexInNewDestinations), this, GetSource(i), 0);
    ConnectionEvent(eAfterReplaceDestination, this, -1, oldSource, 0, newSource);
    oldSource->ConnectionEvent(eAfterReplaceSource, oldSource, -1, this, 0, newSource);
    oldSource->ConnectionsChanged(oldSource);
    ConnectionsChanged(this);
    return connected;
}

bool FbxConnectionHub::ReplaceDestination(FbxConnectionHub* oldDestination, FbxConnectionHub* newDestination,
                                          int indexInNewSources)
{
    const int i = FindDestination(oldDestination);
    if (i < 0 || !newDestination)
        return false;
    oldDestination->ConnectionEvent(eBeforeReplaceDestination, oldDestination, -1, this, 0, newDestination);
    ConnectionEvent(eBeforeReplaceSource, this, -1, oldDestination, 0, newDestination);
    bool connected = false;
    if (Disconnect(this, oldDestination))
        connected = Connect(this, GetDestination(i), newDestination, newDestination->GetSource(indexInNewSources), 0);
    oldDestination->ConnectionEvent(eAfterReplaceDestination, oldDestination, -1, this, 0, newDestination);
    ConnectionEvent(eAfterReplaceSource, this, -1, oldDestination, 0, newDestination);
    ConnectionsChanged(this);
    oldDestination->ConnectionsChanged(oldDestination);
    return connected;
}

bool FbxConnectionHub::SetSourceAt(int index, FbxConnectionHub* source)
{
    if (index < 0)
        return false;
    if (index >= GetSourceCount())
        return Connect(source, nullptr, this, nullptr, 0);
    return ReplaceSource(GetSource(index), source, GetDestinationCount());
}

bool FbxConnectionHub::SetDestinationAt(int index, FbxConnectionHub* destination)
{
    if (index < 0)
        return false;
    if (index >= GetDestinationCount())
        return Connect(this, nullptr, destination, nullptr, 0);
    return ReplaceDestination(GetDestination(index), destination, destination ? destination->GetSourceCount() : 0);
}

bool FbxConnectionHub::MoveSource(int from, int to)
{
    const int count = mSources.GetCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return false;
    if (IsView() && mParent) {
        return mParent->MoveSource(mParent->FindSource(mSources[from].mHub), mParent->FindSource(mSources[to].mHub));
    }
    const int q = to > from ? to + 1 : to;
    if (q == from || q == from + 1)
        return false;
    const Entry moving = mSources[from];
    for (int i = 0; i < mViews.GetCount(); ++i) {
        FbxConnectionHub* view = mViews[i];
        const int at = IndexOf(view->mSources, moving.mHub);
        if (at < 0)
            continue;
        int target = ViewIndex(mSources, view->mSources, q);
        if (target > at)
            --target;
        if (target != at) {
            view->mSources.RemoveAt(at);
            view->mSources.InsertAt(target, moving);
        }
    }
    ConnectionEvent(eBeforeMoveSource, this, from, moving.mHub, moving.mType, nullptr);
    mSources.RemoveAt(from);
    const int at = from < q ? q - 1 : q;
    mSources.InsertAt(at, moving);
    ConnectionEvent(eAfterMoveSource, this, at, moving.mHub, moving.mType, nullptr);
    return true;
}

bool FbxConnectionHub::MoveSourceTo(FbxConnectionHub* hub, FbxConnectionHub* target)
{
    return MoveSource(FindSource(hub), FindSource(target));
}

bool FbxConnectionHub::SwapSources(int a, int b)
{
    const int hi = a > b ? a : b;
    const int lo = a > b ? b : a;
    MoveSource(hi, lo);
    MoveSource(lo + 1, hi);
    return true;
}

int FbxConnectionHub::FindSource(const FbxConnectionHub* hub) const { return IndexOf(mSources, hub); }
int FbxConnectionHub::FindDestination(const FbxConnectionHub* hub) const { return IndexOf(mDestinations, hub); }

FbxConnectionHub* FbxConnectionHub::GetSource(int index) const
{
    return index >= 0 && index < mSources.GetCount() ? mSources[index].mHub : nullptr;
}

int FbxConnectionHub::GetSourceType(int index) const
{
    return index >= 0 && index < mSources.GetCount() ? mSources[index].mType : 0;
}

FbxConnectionHub* FbxConnectionHub::GetDestination(int index) const
{
    return index >= 0 && index < mDestinations.GetCount() ? mDestinations[index].mHub : nullptr;
}

int FbxConnectionHub::GetDestinationType(int index) const
{
    return index >= 0 && index < mDestinations.GetCount() ? mDestinations[index].mType : 0;
}

FbxConnectionHub* FbxConnectionHub::GetView(FbxConnectionFilter* filter)
{
    if (!filter)
        return this;
    if (FbxConnectionHub* found = FindView(filter))
        return found;
    if (mViews.GetCount() >= kMaxViews)
        return nullptr;
    FbxConnectionHub* view = Create();
    view->SetParent(this);
    view->SetFilter(filter, eViewMode);
    view->mFlags |= eViewOnDemand;
    return view;
}

int FbxConnectionHub::AddView(FbxConnectionHub* view) { return mViews.Add(view); }
bool FbxConnectionHub::RemoveView(FbxConnectionHub* view) { return mViews.RemoveItem(view); }

FbxConnectionHub* FbxConnectionHub::FindView(const FbxConnectionFilter* filter) const
{
    for (int i = mViews.GetCount() - 1; i >= 0; --i)
        if (mViews[i]->mFilter && mViews[i]->mFilter->IsEqual(filter))
            return mViews[i];
    return nullptr;
}

void FbxConnectionHub::ClearViews()
{
    while (mViews.GetCount() > 0) {
        FbxConnectionHub* view = mViews.RemoveLast();
        if (view->mFlags & eViewOnDemand) {
            view->mFlags |= eDestroying;
            view->mParent = nullptr;  // already out of this hub's list
            view->mSources.Clear();
            view->mDestinations.Clear();
            view->ClearViews();
            view->~FbxConnectionHub();
            FbxFree(view);
        }
    }
}

void FbxConnectionHub::SetFilter(FbxConnectionFilter* filter, unsigned mode)
{
    FbxConnectionFilter* kept = filter ? filter->Ref() : nullptr;
    FbxConnectionFilter* old = mFilter;
    mFilter = kept;
    if (old)
        old->Unref();
    if ((mFlags & eViewMode) == (mode & eViewMode))
        return;
    mFlags = (mFlags & ~unsigned(eViewMode)) | (mode & eViewMode);
    if (IsView() && mParent) {
        mParent->AddView(this);
        for (int i = 0; i < mParent->mSources.GetCount(); ++i)
            if (IsValidSourceConnection(mParent->mSources[i].mHub, mParent->mSources[i].mType))
                mSources.Add(mParent->mSources[i]);
        for (int i = 0; i < mParent->mDestinations.GetCount(); ++i)
            if (IsValidDestinationConnection(mParent->mDestinations[i].mHub, mParent->mDestinations[i].mType))
                mDestinations.Add(mParent->mDestinations[i]);
    }
}

bool FbxConnectionHub::IsValidSource(const FbxConnectionHub* hub) const
{
    return (mFlags & eAcceptSources) && (!mFilter || mFilter->IsValid(hub));
}

bool FbxConnectionHub::IsValidDestination(const FbxConnectionHub* hub) const
{
    return (mFlags & eAcceptDestinations) && (!mFilter || mFilter->IsValid(hub));
}

bool FbxConnectionHub::IsValidSourceConnection(const FbxConnectionHub* hub, int type) const
{
    return (mFlags & eAcceptSources) && (!mFilter || mFilter->IsValidConnection(hub, type));
}

bool FbxConnectionHub::IsValidDestinationConnection(const FbxConnectionHub* hub, int type) const
{
    return (mFlags & eAcceptDestinations) && (!mFilter || mFilter->IsValidConnection(hub, type));
}

bool FbxConnectionHub::RequestSourceConnection(FbxConnectionHub* hub, int type)
{
    return IsValidSourceConnection(hub, type) && ConnectionEvent(eRequestSource, this, -1, hub, type, nullptr);
}

bool FbxConnectionHub::RequestDestinationConnection(FbxConnectionHub* hub, int type)
{
    return IsValidDestinationConnection(hub, type) &&
           ConnectionEvent(eRequestDestination, this, -1, hub, type, nullptr);
}

bool FbxConnectionHub::Reparent(FbxConnectionHub* newParent, FbxConnectionHub* hub)
{
    if (!hub || hub->mParent == newParent)
        return false;
    DetachSelfParent(hub->mParent);
    return hub->SetParent(newParent);
}

bool FbxConnectionHub::DetachSelfParent(FbxConnectionHub* hub)
{
    if (!hub || hub->mParent != hub)
        return false;
    hub->SetParent(nullptr);
    return true;
}

FbxConnectionFilter::~FbxConnectionFilter() = default;
FbxConnectionFilter* FbxConnectionFilter::Ref() { return this; }
void FbxConnectionFilter::Unref() {}
int FbxConnectionFilter::GetUniqueId() const { return 0; }
bool FbxConnectionFilter::IsValid(const FbxConnectionHub*) const { return false; }
bool FbxConnectionFilter::IsValidConnection(const FbxConnectionHub* hub, int) const { return IsValid(hub); }
bool FbxConnectionFilter::IsEqual(const FbxConnectionFilter*) const { return false; }
void FbxConnectionFilter::Delete(FbxConnectionFilter* filter) { delete filter; }

} // namespace didido
