#include "fbx/core/property/FbxPropertyPage.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/scene/core/FbxNamePool.h"
#include "fbx/scene/core/FbxPropertyValue.h"
#include "fbx/scene/core/FbxTypes.h"

namespace didido {
namespace {

constexpr uint32_t kAllFlags = FbxPropertyFlags::eAllFlags;

FbxPropertyEntry* NewEntry(int parentId)
{
    auto* entry = new (FbxMalloc(sizeof(FbxPropertyEntry))) FbxPropertyEntry;
    entry->mParentId = parentId;
    return entry;
}

void ReleaseComponents(FbxPropertyEntry* entry)
{
    if (entry->mInfo)
        entry->mInfo->DecRef();
    if (entry->mValue)
        entry->mValue->DecRef();
    if (entry->mHolder)
        entry->mHolder->DecRef();
    entry->mInfo = nullptr;
    entry->mValue = nullptr;
    entry->mHolder = nullptr;
}

void DeleteEntry(FbxPropertyEntry* entry)
{
    ReleaseComponents(entry);
    entry->~FbxPropertyEntry();
    FbxFree(entry);
}

bool NamesEqual(const char* a, const char* b, bool caseSensitive)
{
    if (!a || !b)
        return a == b;
    return caseSensitive ? std::strcmp(a, b) == 0 : strcasecmp(a, b) == 0;
}

} // namespace

bool FbxPropertyPage::NameLess::operator()(const NameKey& a, const NameKey& b) const
{
    if (a.first != b.first)
        return a.first < b.first;
    return std::strcmp(a.second ? a.second : "", b.second ? b.second : "") < 0;
}

// --- life

FbxPropertyPage* FbxPropertyPage::CreateRoot() { return CreateRootWithType("", eFbxUndefined); }

FbxPropertyPage* FbxPropertyPage::CreateRootWithType(const char* name, int type)
{
    auto* page = new (FbxMalloc(sizeof(FbxPropertyPage))) FbxPropertyPage;
    page->mIdCounter = new (FbxMalloc(sizeof(IdCounter))) IdCounter{1, 0};
    page->CreateProperty(-1, FbxPropertyInfo::Create(name, type), FbxPropertyValue::Create(nullptr, type), nullptr,
                         true);
    return page;
}

FbxPropertyPage* FbxPropertyPage::CreateRootWithTypePage(const char* name, FbxPropertyPage* typePage)
{
    auto* page = new (FbxMalloc(sizeof(FbxPropertyPage))) FbxPropertyPage;
    page->mIdCounter = new (FbxMalloc(sizeof(IdCounter))) IdCounter{1, 0};
    FbxPropertyInfo* info = FbxPropertyInfo::CreateWithTypePage(name, typePage);
    page->CreateProperty(-1, info, FbxPropertyValue::Create(nullptr, info->GetType()), nullptr, true);
    return page;
}

FbxPropertyPage* FbxPropertyPage::CreateInstance(FbxPropertyPage* parent)
{
    auto* page = new (FbxMalloc(sizeof(FbxPropertyPage))) FbxPropertyPage;
    page->mInstanceParent = parent;
    parent->mInstances.Add(page);
    page->mIdCounter = parent->mIdCounter;
    ++page->mIdCounter->mRefCount;
    return page;
}

void FbxPropertyPage::Destroy(FbxPropertyPage* page)
{
    if (!page)
        return;
    page->~FbxPropertyPage();
    FbxFree(page);
}

FbxPropertyPage::~FbxPropertyPage()
{
    // Every instance keeps what it sees, on its own, before this page goes.
    const int bound = IdBound();
    while (mInstances.GetCount() > 0) {
        FbxPropertyPage* instance = mInstances[0];
        for (int id = 0; id < bound; ++id) {
            if (!instance->Holds(id))
                continue;
            FbxPropertyPage* infoPage = nullptr;
            FbxPropertyPage* valuePage = nullptr;
            FbxPropertyPage* flagsPage = nullptr;
            FbxPropertyInfo* info = instance->GetInfo(id, &infoPage);
            FbxPropertyValue* value = instance->GetValue(id, &valuePage);
            instance->GetEntry(id, &flagsPage);
            const uint32_t effective = GetEffectiveFlags(id);
            const bool hadFlags = GetEntry(id) != nullptr;
            FbxPropertyEntry* entry = instance->MakeLocalEntry(id);
            if (info && infoPage != instance) {
                entry->mInfo = info->CloneNameAndType();
                entry->mInfo->IncRef();
            }
            if (value && valuePage != instance) {
                entry->mValue = value->Clone();
                entry->mValue->IncRef();
            }
            if (flagsPage != instance)
                entry->mFlags = FbxPropertyFlags();
            if (hadFlags)
                entry->mFlags.SetFlags(kAllFlags, effective);
        }
        instance->mInstanceParent = nullptr;
        mInstances.RemoveAt(0);
    }
    for (auto& [id, entry] : mEntries)
        DeleteEntry(entry);
    mEntries.clear();
    if (mInstanceParent) {
        const int at = mInstanceParent->mInstances.Find(this);
        if (at >= 0) {
            const int last = mInstanceParent->mInstances.GetCount() - 1;
            mInstanceParent->mInstances[at] = mInstanceParent->mInstances[last];
            mInstanceParent->mInstances.RemoveLast();
        }
    }
    if (mIdCounter && --mIdCounter->mRefCount == 0) {
        mIdCounter->~IdCounter();
        FbxFree(mIdCounter);
    }
    mIdCounter = nullptr;
    mNameIndex.clear();
}

bool FbxPropertyPage::PushPropertiesToParentInstance()
{
    FbxPropertyPage* parent = mInstanceParent;
    if (!parent)
        return true;
    const int own = mEntries.empty() ? 0 : mEntries.rbegin()->first + 1;
    const int parentBound = parent->IdBound();
    const int bound = own > parentBound ? own : parentBound;
    for (int id = 0; id < bound; ++id) {
        FbxPropertyEntry* mine = GetEntry(id);
        if (!mine && !parent->Holds(id))
            continue;
        if (!mine)
            continue;  // nothing of this page to push
        FbxPropertyEntry* target = parent->GetLocalEntry(id);
        if (!target) {
            target = NewEntry(mine->mParentId);
            parent->mEntries.emplace(id, target);
        }
        if (target != mine) {
            if (mine->mInfo)
                mine->mInfo->IncRef();
            if (mine->mValue)
                mine->mValue->IncRef();
            if (target->mInfo)
                target->mInfo->DecRef();
            if (target->mValue)
                target->mValue->DecRef();
            target->mInfo = mine->mInfo;
            target->mValue = mine->mValue;
            target->mFlags = mine->mFlags;
        }
        ChangeInfoState(id, eGiveUpIfInherited);
        ChangeValueState(id, eGiveUpIfInherited);
        ChangeFlagsState(id, eGiveUpIfInherited);
    }
    return true;
}

// --- chain lookups

FbxPropertyEntry* FbxPropertyPage::GetLocalEntry(int id) const
{
    const auto found = mEntries.find(id);
    return found == mEntries.end() ? nullptr : found->second;
}

FbxPropertyEntry* FbxPropertyPage::GetEntry(int id, FbxPropertyPage** holder) const
{
    for (const FbxPropertyPage* page = this; page; page = page->mInstanceParent)
        if (FbxPropertyEntry* entry = page->GetLocalEntry(id)) {
            if (holder)
                *holder = const_cast<FbxPropertyPage*>(page);
            return entry;
        }
    if (holder)
        *holder = nullptr;
    return nullptr;
}

// The nearest page of the chain whose own entry holds the component.
template <typename Component>
Component* FbxPropertyPage::FindComponent(int id, Component* FbxPropertyEntry::*member, FbxPropertyPage** holder) const
{
    for (const FbxPropertyPage* page = this; page; page = page->mInstanceParent) {
        const FbxPropertyEntry* entry = page->GetLocalEntry(id);
        if (entry && entry->*member) {
            if (holder)
                *holder = const_cast<FbxPropertyPage*>(page);
            return entry->*member;
        }
    }
    if (holder)
        *holder = nullptr;
    return nullptr;
}

FbxPropertyInfo* FbxPropertyPage::GetInfo(int id, FbxPropertyPage** holder) const
{
    return FindComponent(id, &FbxPropertyEntry::mInfo, holder);
}

FbxPropertyValue* FbxPropertyPage::GetValue(int id, FbxPropertyPage** holder) const
{
    return FindComponent(id, &FbxPropertyEntry::mValue, holder);
}

FbxPropertyConnectionHolder* FbxPropertyPage::GetHolder(int id, FbxPropertyPage** holder) const
{
    return FindComponent(id, &FbxPropertyEntry::mHolder, holder);
}

uint32_t FbxPropertyPage::GetEffectiveFlags(int id) const
{
    const FbxPropertyEntry* entry = GetEntry(id);
    if (!entry)
        return 0;
    if (!mInstanceParent)
        return entry->mFlags.GetFlags();
    return entry->mFlags.GetMergedFlags(mInstanceParent->GetEffectiveFlags(id));
}

// --- creation and destruction of properties

int FbxPropertyPage::CreateProperty(int parentId, FbxPropertyInfo* info, FbxPropertyValue* value,
                                    FbxPropertyConnectionHolder* holder, bool recursive)
{
    const int id = mIdCounter->mNextId++;
    FbxPropertyEntry* entry = NewEntry(parentId);
    entry->mInfo = info;
    entry->mValue = value;
    entry->mHolder = holder;
    if (info)
        info->IncRef();
    if (value)
        value->IncRef();
    if (holder)
        holder->IncRef();
    entry->mFlags.SetFlags(kAllFlags, 0);
    mEntries.emplace(id, entry);
    if (!mNameIndex.empty())
        mNameIndex.emplace(NameKey(parentId, info ? info->GetName() : nullptr), id);
    FbxPropertyPage* typePage = info ? info->GetTypePage() : nullptr;
    if (recursive && typePage) {
        for (int child = typePage->GetChild(0); child != -1; child = typePage->GetSibling(child)) {
            const FbxPropertyInfo* childInfo = typePage->GetInfo(child);
            FbxPropertyInfo* copy = childInfo ? childInfo->CloneNameAndType() : FbxPropertyInfo::Create("", 0);
            const FbxPropertyValue* childValue = typePage->GetValue(child);
            FbxPropertyValue* valueCopy =
                childValue ? childValue->Clone() : FbxPropertyValue::Create(nullptr, copy->GetType());
            const int childId = mIdCounter->mNextId;
            FbxPropertyConnectionHolder* childHolder =
                typePage->GetHolder(child) ? FbxPropertyConnectionHolder::Create(this, childId) : nullptr;
            CreateProperty(id, copy, valueCopy, childHolder, true);
        }
    }
    return id;
}

int FbxPropertyPage::Add(int parentId, const char* name, int type)
{
    return CreateProperty(parentId, FbxPropertyInfo::Create(name, type), FbxPropertyValue::Create(nullptr, type),
                          nullptr, true);
}

int FbxPropertyPage::AddWithTypePage(int parentId, const char* name, FbxPropertyPage* typePage)
{
    FbxPropertyInfo* info = FbxPropertyInfo::CreateWithTypePage(name, typePage);
    return CreateProperty(parentId, info, FbxPropertyValue::Create(nullptr, info->GetType()), nullptr, true);
}

bool FbxPropertyPage::DestroyProperty(int id)
{
    for (FbxPropertyPage* page = this; page; page = page->mInstanceParent) {
        const auto found = page->mEntries.find(id);
        if (found != page->mEntries.end()) {
            FbxPropertyEntry* entry = found->second;
            page->mEntries.erase(found);
            DeleteEntry(entry);
            return true;
        }
    }
    return false;
}

FbxPropertyEntry* FbxPropertyPage::MakeLocalEntry(int id)
{
    if (FbxPropertyEntry* local = GetLocalEntry(id))
        return local;
    const FbxPropertyEntry* inherited = GetEntry(id);
    FbxPropertyEntry* entry = NewEntry(inherited ? inherited->mParentId : -1);
    mEntries.emplace(id, entry);
    return entry;
}

void FbxPropertyPage::RemoveEntryIfEmpty(int id)
{
    const auto found = mEntries.find(id);
    if (found == mEntries.end())
        return;
    FbxPropertyEntry* entry = found->second;
    if (entry->mInfo || entry->mValue || entry->mHolder || entry->mFlags.GetMask() != 0)
        return;
    mEntries.erase(found);
    DeleteEntry(entry);
}

// --- tree

int FbxPropertyPage::IdBound() const
{
    int bound = 0;
    for (const FbxPropertyPage* page = this; page; page = page->mInstanceParent)
        if (!page->mEntries.empty() && page->mEntries.rbegin()->first + 1 > bound)
            bound = page->mEntries.rbegin()->first + 1;
    return bound;
}

int FbxPropertyPage::LargestOwnId() const { return mEntries.empty() ? -1 : mEntries.rbegin()->first; }

int FbxPropertyPage::NextHeldId(int after) const
{
    int best = -1;
    for (const FbxPropertyPage* page = this; page; page = page->mInstanceParent) {
        const auto next = page->mEntries.upper_bound(after);
        if (next != page->mEntries.end() && (best == -1 || next->first < best))
            best = next->first;
    }
    return best;
}

int FbxPropertyPage::GetParent(int id) const
{
    const FbxPropertyEntry* entry = GetEntry(id);
    return entry ? entry->mParentId : -1;
}

int FbxPropertyPage::GetChild(int id) const
{
    if (id == -1)
        return -1;
    for (int next = NextHeldId(id); next != -1; next = NextHeldId(next))
        if (GetParent(next) == id)
            return next;
    return -1;
}

int FbxPropertyPage::GetSibling(int id) const
{
    if (id == -1)
        return -1;
    const int parent = GetParent(id);
    if (parent == -1)
        return -1;
    for (int next = NextHeldId(id); next != -1; next = NextHeldId(next))
        if (GetParent(next) == parent)
            return next;
    return -1;
}

bool FbxPropertyPage::IsDescendentOf(int id, int ancestor) const
{
    if (ancestor < 1)
        return true;
    for (int parent = GetParent(id); parent != -1; parent = GetParent(parent))
        if (parent == ancestor)
            return true;
    return false;
}

bool FbxPropertyPage::IsChildOf(int id, int parent) const
{
    const FbxPropertyEntry* entry = GetEntry(id);
    return entry ? entry->mParentId == parent : parent == -1;
}

int FbxPropertyPage::GetFirstDescendent(int id) const
{
    if (id == -1)
        return -1;
    return GetNextDescendent(id, id);
}

int FbxPropertyPage::GetNextDescendent(int ancestor, int current) const
{
    if (current == -1)
        return -1;
    for (int next = NextHeldId(current > 0 ? current : 0); next != -1; next = NextHeldId(next))
        if (GetParent(next) != -1 && IsDescendentOf(next, ancestor))
            return next;
    return -1;
}

int FbxPropertyPage::Find(int parentId, const char* name, FbxPropertyPage* typeFilter, bool caseSensitive) const
{
    if (!name)
        return -1;
    if (!mNameIndex.empty()) {
        const auto found = mNameIndex.find(NameKey(parentId, name));
        if (found == mNameIndex.end())
            return -1;
        const int id = found->second;
        if (id == -1 || !typeFilter)
            return id;
        const FbxPropertyInfo* info = GetInfo(id);
        if (info && info->GetTypePage() == typeFilter)
            return id;
    }
    const char* interned = caseSensitive ? FbxNamePool::Intern(name) : nullptr;
    for (int child = GetChild(parentId); child != -1; child = GetSibling(child)) {
        const FbxPropertyInfo* info = GetInfo(child);
        if (!info || (typeFilter && info->GetTypePage() != typeFilter))
            continue;
        if (caseSensitive ? (interned ? info->GetName() == interned : NamesEqual(info->GetName(), name, true))
                          : NamesEqual(info->GetName(), name, false))
            return child;
    }
    return -1;
}

int FbxPropertyPage::FindHierarchical(int parentId, const char* path, FbxPropertyPage* typeFilter,
                                      bool caseSensitive, const char* separators) const
{
    if (!path)
        return -1;
    const size_t split = separators && *separators ? std::strcspn(path, separators) : std::strlen(path);
    if (path[split] == 0)
        return Find(parentId, path, typeFilter, caseSensitive);
    const FbxString head(path, split);
    const int found = Find(parentId, head.Buffer(), nullptr, caseSensitive);
    return found == -1 ? -1 : FindHierarchical(found, path + split + 1, typeFilter, caseSensitive, separators);
}

void FbxPropertyPage::BeginNameLookup()
{
    if (mNameLookupCount != 0)
        return;
    for (int id = 0; id < IdBound(); ++id) {
        FbxPropertyPage* holder = nullptr;
        const FbxPropertyEntry* entry = GetEntry(id, &holder);
        if (!entry || !entry->mInfo)
            continue;
        mNameIndex.emplace(NameKey(entry->mParentId, entry->mInfo->GetName()), id);
    }
    mNameLookupCount = 1;
}

void FbxPropertyPage::EndNameLookup()
{
    if (mNameLookupCount == 0)
        return;
    if (--mNameLookupCount == 0)
        mNameIndex.clear();
}

// --- flags

bool FbxPropertyPage::ModifyFlags(int id, uint32_t bits, bool value)
{
    FbxPropertyPage* holder = nullptr;
    FbxPropertyEntry* entry = GetEntry(id, &holder);
    if (!entry)
        return false;
    const uint32_t wanted = value ? bits : 0;
    if (holder == this) {
        entry->mFlags.SetFlags(bits, wanted);
        if (mInstanceParent && mInstanceParent->Holds(id) &&
            (mInstanceParent->GetEffectiveFlags(id) & bits) == wanted) {
            entry->mFlags.UnsetMask(bits);
            if (entry->mFlags.GetMask() == 0)
                ChangeFlagsState(id, eGiveUpIfInherited);
        }
        return true;
    }
    if ((GetEffectiveFlags(id) & bits) == wanted)
        return true;
    FbxPropertyEntry* local = MakeLocalEntry(id);
    local->mFlags.SetFlags(bits, wanted);
    return true;
}

int FbxPropertyPage::GetFlagsInheritType(int id, uint32_t bits, bool deep) const
{
    if (!deep) {
        const FbxPropertyEntry* own = GetLocalEntry(id);
        return own && (own->mFlags.GetMask() & bits) ? 0 : 1;
    }
    FbxPropertyPage* start = nullptr;
    if (!GetEntry(id, &start))
        return 1;
    bool metBefore = false;
    for (const FbxPropertyPage* page = start; page; page = page->mInstanceParent) {
        const FbxPropertyEntry* entry = page->GetEntry(id);
        if (!entry)
            return 1;
        if (entry->mFlags.GetMask() & bits) {
            if (page == this || metBefore)
                return 0;
            metBefore = true;
        }
    }
    return 1;
}

bool FbxPropertyPage::SetFlagsInheritType(int id, uint32_t bits, int type)
{
    FbxPropertyPage* holder = nullptr;
    FbxPropertyEntry* entry = GetEntry(id, &holder);
    if (type == 0) {
        if (!entry)
            return false;
        if (holder != this)
            entry = MakeLocalEntry(id);
        if (!mInstanceParent || !mInstanceParent->Holds(id))
            return false;
        const uint32_t inherited = mInstanceParent->GetEffectiveFlags(id);
        entry->mFlags.SetFlags(bits, inherited & bits);
        return true;
    }
    if (type == 1) {
        if (!entry)
            return false;
        if (holder == this) {
            entry->mFlags.UnsetMask(bits);
            if (entry->mFlags.GetMask() == 0)
                ChangeFlagsState(id, eGiveUpIfInherited);
        }
        return true;
    }
    return false;
}

// --- values

bool FbxPropertyPage::Get(int id, void* out, int outType) const
{
    const FbxPropertyValue* value = GetValue(id);
    return value && value->Get(out, outType);
}

bool FbxPropertyPage::Set(int id, const void* in, int inType, bool checkEquality)
{
    FbxPropertyPage* holder = nullptr;
    FbxPropertyValue* nearest = GetValue(id, &holder);
    if (checkEquality && FbxTypeSizeOf(inType) != 0) {
        void* scratch = FbxTypeAllocate(inType);
        bool equal = false;
        if (holder == this || !holder) {
            const FbxPropertyValue* inherited = mInstanceParent ? mInstanceParent->GetValue(id) : nullptr;
            equal = inherited && inherited->Get(scratch, inType) && FbxTypeCompare(scratch, in, inType);
            FbxTypeDeallocate(inType, scratch);
            if (equal) {
                ChangeValueState(id, eGiveUpIfInherited);
                return true;
            }
        } else {
            equal = nearest->Get(scratch, inType) && FbxTypeCompare(scratch, in, inType);
            FbxTypeDeallocate(inType, scratch);
            if (equal)
                return false;
        }
    }
    if (holder != this) {
        if (!nearest)
            return false;
        FbxPropertyEntry* entry = MakeLocalEntry(id);
        entry->mValue = nearest->Clone();
        entry->mValue->IncRef();
        nearest = entry->mValue;
    }
    return nearest->Set(in, inType);
}

bool FbxPropertyPage::GetDefaultValue(int id, void* out, int outType) const
{
    FbxPropertyPage* holder = nullptr;
    const FbxPropertyValue* value = GetValue(id, &holder);
    if (!value)
        return false;
    for (FbxPropertyPage* page = holder->mInstanceParent; page; page = page->mInstanceParent)
        if (const FbxPropertyEntry* entry = page->GetLocalEntry(id); entry && entry->mValue)
            value = entry->mValue;
    return value->Get(out, outType);
}

bool FbxPropertyPage::IsValueInherited(int id, bool deep) const
{
    const FbxPropertyEntry* own = GetLocalEntry(id);
    if (own && own->mValue)
        return false;
    if (!deep)
        return true;
    FbxPropertyPage* holder = nullptr;
    if (!GetValue(id, &holder))
        return true;
    return !holder->mInstanceParent || !holder->mInstanceParent->GetValue(id);
}

bool FbxPropertyPage::SetValueInheritType(int id, int type)
{
    if (type != 0 && type != 1)
        return false;
    ChangeValueState(id, type);
    FbxPropertyPage* holder = nullptr;
    GetValue(id, &holder);
    return (holder != this) == (type == 1);
}

// A reference-counted component (value or info) made local from the nearest
// page that holds it, or given up so that the instance parent's shows through.
template <typename Component, typename Clone>
Component* FbxPropertyPage::ChangeSharedState(int id, int mode, Component* FbxPropertyEntry::*member, Clone clone)
{
    FbxPropertyEntry* own = GetLocalEntry(id);
    if (mode == eMakeLocal) {
        if (own && own->*member)
            return own->*member;
        const Component* nearest = FindComponent(id, member, nullptr);
        if (!nearest)
            return nullptr;
        own = MakeLocalEntry(id);
        own->*member = clone(*nearest);
        (own->*member)->IncRef();
        return own->*member;
    }
    if (!own || !(own->*member))
        return nullptr;
    if (mode == eGiveUpIfInherited && !(mInstanceParent && mInstanceParent->FindComponent(id, member, nullptr)))
        return own->*member;
    (own->*member)->DecRef();
    own->*member = nullptr;
    RemoveEntryIfEmpty(id);
    return nullptr;
}

FbxPropertyValue* FbxPropertyPage::ChangeValueState(int id, int mode)
{
    return ChangeSharedState(id, mode, &FbxPropertyEntry::mValue,
                             [](const FbxPropertyValue& value) { return value.Clone(); });
}

FbxPropertyInfo* FbxPropertyPage::ChangeInfoState(int id, int mode)
{
    return ChangeSharedState(id, mode, &FbxPropertyEntry::mInfo,
                             [](const FbxPropertyInfo& info) { return info.CloneNameAndType(); });
}

FbxPropertyFlags* FbxPropertyPage::ChangeFlagsState(int id, int mode)
{
    FbxPropertyEntry* own = GetLocalEntry(id);
    if (mode == eMakeLocal) {
        if (!own && !GetEntry(id))
            return nullptr;
        own = MakeLocalEntry(id);
        return &own->mFlags;
    }
    if (!own)
        return nullptr;
    if (mode == eGiveUpIfInherited && !(mInstanceParent && mInstanceParent->Holds(id)))
        return &own->mFlags;
    own->mFlags = FbxPropertyFlags();
    RemoveEntryIfEmpty(id);
    return nullptr;
}

// --- connections

bool FbxPropertyPage::ConnectSrc(int id, FbxPropertyPage* sourcePage, int sourceId, int type)
{
    if (!sourcePage || !Holds(id) || !sourcePage->Holds(sourceId) || (sourcePage == this && sourceId == id))
        return false;
    const bool hadEntry = GetLocalEntry(id) != nullptr;
    const bool sourceHadEntry = sourcePage->GetLocalEntry(sourceId) != nullptr;
    FbxPropertyEntry* destination = MakeLocalEntry(id);
    FbxPropertyEntry* source = sourcePage->MakeLocalEntry(sourceId);
    const bool newHolder = destination->mHolder == nullptr;
    if (newHolder) {
        destination->mHolder = FbxPropertyConnectionHolder::Create(this, id);
        destination->mHolder->IncRef();
    }
    const bool newSourceHolder = source->mHolder == nullptr;
    if (newSourceHolder) {
        source->mHolder = FbxPropertyConnectionHolder::Create(sourcePage, sourceId);
        source->mHolder->IncRef();
    }
    if (FbxConnectionHub::ConnectPoints(&source->mHolder->GetHub(), &destination->mHolder->GetHub(), type))
        return true;
    // A refused connection leaves no trace: what was made for it goes.
    if (newSourceHolder) {
        source->mHolder->DecRef();
        source->mHolder = nullptr;
    }
    if (newHolder) {
        destination->mHolder->DecRef();
        destination->mHolder = nullptr;
    }
    if (!sourceHadEntry)
        sourcePage->RemoveEntryIfEmpty(sourceId);
    if (!hadEntry)
        RemoveEntryIfEmpty(id);
    return false;
}

bool FbxPropertyPage::DisconnectSrc(int id, FbxPropertyPage* sourcePage, int sourceId)
{
    if (!sourcePage)
        return false;
    FbxPropertyPage* holderPage = nullptr;
    FbxPropertyPage* sourceHolderPage = nullptr;
    FbxPropertyConnectionHolder* holder = GetHolder(id, &holderPage);
    FbxPropertyConnectionHolder* sourceHolder = sourcePage->GetHolder(sourceId, &sourceHolderPage);
    if (!holder || !sourceHolder || holderPage != this || sourceHolderPage != sourcePage)
        return false;
    return FbxConnectionHub::Disconnect(&sourceHolder->GetHub(), &holder->GetHub());
}

bool FbxPropertyPage::IsConnectedSrc(int id, FbxPropertyPage* sourcePage, int sourceId) const
{
    if (!sourcePage)
        return false;
    FbxPropertyPage* holderPage = nullptr;
    FbxPropertyPage* sourceHolderPage = nullptr;
    FbxPropertyConnectionHolder* holder = GetHolder(id, &holderPage);
    FbxPropertyConnectionHolder* sourceHolder = sourcePage->GetHolder(sourceId, &sourceHolderPage);
    if (!holder || !sourceHolder || holderPage != this || sourceHolderPage != sourcePage)
        return false;
    return holder->GetHub().IsConnectedSource(&sourceHolder->GetHub());
}

int FbxPropertyPage::GetSrcCount(int id, FbxConnectionFilter* filter) const
{
    FbxPropertyPage* holderPage = nullptr;
    FbxPropertyConnectionHolder* holder = GetHolder(id, &holderPage);
    if (!holder || holderPage != this)
        return 0;
    const FbxConnectionHub* view = holder->GetHub().GetView(filter);
    return view ? view->GetSourceCount() : 0;
}

bool FbxPropertyPage::GetSrc(int id, int index, FbxConnectionFilter* filter, FbxPropertyPage** page,
                             int* sourceId) const
{
    FbxPropertyPage* holderPage = nullptr;
    FbxPropertyConnectionHolder* holder = GetHolder(id, &holderPage);
    if (!holder || holderPage != this)
        return false;
    const FbxConnectionHub* view = holder->GetHub().GetView(filter);
    const FbxPropertyConnectionHolder* other =
        view ? FbxPropertyConnectionHolder::FromHub(view->GetSource(index)) : nullptr;
    if (!other)
        return false;
    *page = other->GetPage();
    *sourceId = other->GetId();
    return true;
}

int FbxPropertyPage::GetDstCount(int id, FbxConnectionFilter* filter) const
{
    FbxPropertyPage* holderPage = nullptr;
    FbxPropertyConnectionHolder* holder = GetHolder(id, &holderPage);
    if (!holder || holderPage != this)
        return 0;
    const FbxConnectionHub* view = holder->GetHub().GetView(filter);
    return view ? view->GetDestinationCount() : 0;
}

bool FbxPropertyPage::GetDst(int id, int index, FbxConnectionFilter* filter, FbxPropertyPage** page,
                             int* destinationId) const
{
    FbxPropertyPage* holderPage = nullptr;
    FbxPropertyConnectionHolder* holder = GetHolder(id, &holderPage);
    if (!holder || holderPage != this)
        return false;
    const FbxConnectionHub* view = holder->GetHub().GetView(filter);
    const FbxPropertyConnectionHolder* other =
        view ? FbxPropertyConnectionHolder::FromHub(view->GetDestination(index)) : nullptr;
    if (!other)
        return false;
    *page = other->GetPage();
    *destinationId = other->GetId();
    return true;
}

void FbxPropertyPage::ClearConnectCache(int id)
{
    if (FbxPropertyConnectionHolder* holder = GetHolder(id))
        holder->GetHub().ClearViews();
}

void FbxPropertyPage::WipeAllConnections(int id)
{
    FbxPropertyPage* holderPage = nullptr;
    FbxPropertyConnectionHolder* holder = GetHolder(id, &holderPage);
    if (holder && holderPage == this)
        holder->GetHub().WipeConnections();
}

} // namespace didido
