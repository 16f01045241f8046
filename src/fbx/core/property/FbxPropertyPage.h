#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <utility>

#include "fbx/core/base/FbxDynArray.h"
#include "fbx/core/base/FbxString.h"
#include "fbx/scene/core/FbxConnectionHub.h"
#include "fbx/scene/core/FbxPropertyFlags.h"

#include "fbx/FbxForward.h"

namespace didido {

class FbxConnectionFilter;
class FbxObject;
class FbxPropertyPage;
class FbxPropertyValue;

// Shared, reference-counted definition of a property: interned name and
// label, type code or type page, user tag and data, four limits and the
// enumeration names.
class FbxPropertyInfo {
public:
    static FbxPropertyInfo* Create(const char* name, int type);
    static FbxPropertyInfo* CreateWithTypePage(const char* name, FbxPropertyPage* typePage);
    // A new info holding only this one's name and type.
    FbxPropertyInfo* CloneNameAndType() const;
    void IncRef() { ++mRefCount; }
    void DecRef();

    const char* GetName() const { return mName; }
    const char* GetLabel() const { return mLabel; }
    void SetLabel(const char* label);
    int GetType() const;
    FbxPropertyPage* GetTypePage() const { return mTypePage; }
    int GetUserTag() const { return mUserTag; }
    void SetUserTag(int tag) { mUserTag = tag; }
    void* GetUserData() const { return mUserData; }
    void SetUserData(void* data) { mUserData = data; }
    bool HasLimit(int index) const { return mLimits[index] != nullptr; }
    bool GetLimit(int index, void* out, int outType) const;
    bool SetLimit(int index, const void* in, int inType);
    FbxStringList* GetEnumList() const { return mEnumList; }
    FbxStringList* GetOrCreateEnumList();

private:
    FbxPropertyInfo() = default;
    ~FbxPropertyInfo();

    int mRefCount = 0;
    const char* mName = nullptr;
    const char* mLabel = nullptr;
    int mType = 0;
    FbxPropertyPage* mTypePage = nullptr;
    int mUserTag = 0;
    void* mUserData = nullptr;
    void* mLimits[4] = {nullptr, nullptr, nullptr, nullptr};
    FbxStringList* mEnumList = nullptr;
};

// The connection hub of one property on one page, shared by reference
// counting; it records the page and id so that either end of a connection
// can be turned back into a property handle.
class FbxPropertyConnectionHolder {
public:
    static FbxPropertyConnectionHolder* Create(FbxPropertyPage* page, int id);
    void IncRef() { ++mRefCount; }
    void DecRef();
    FbxConnectionHub& GetHub() { return mHub; }
    FbxPropertyPage* GetPage() const { return mPage; }
    int GetId() const { return mId; }
    // The holder that owns a hub, null for views and foreign hubs.
    static FbxPropertyConnectionHolder* FromHub(const FbxConnectionHub* hub);

private:
    FbxPropertyConnectionHolder(FbxPropertyPage* page, int id);
    ~FbxPropertyConnectionHolder();

    int mRefCount = 0;
    FbxConnectionHub mHub;
    FbxPropertyPage* mPage;
    int mId;
};

// What one page holds for one id; missing components are inherited from the
// instance parent. Connection holders are never inherited.
struct FbxPropertyEntry {
    FbxPropertyInfo* mInfo = nullptr;
    FbxPropertyValue* mValue = nullptr;
    FbxPropertyConnectionHolder* mHolder = nullptr;
    int mParentId = -1;
    FbxPropertyFlags mFlags;
};

// The property store of an object or a data type: entries by id, an
// instance parent whose entries fill in whatever this page does not hold,
// and the id counter shared with the whole instance tree.
class FbxPropertyPage {
public:
    static FbxPropertyPage* CreateRoot();
    static FbxPropertyPage* CreateRootWithType(const char* name, int type);
    static FbxPropertyPage* CreateRootWithTypePage(const char* name, FbxPropertyPage* typePage);
    static FbxPropertyPage* CreateInstance(FbxPropertyPage* parent);
    // Hands every property on to the instance pages, detaches them and frees
    // the page.
    static void Destroy(FbxPropertyPage* page);

    FbxObject* GetObject() const { return mObject; }
    void SetObject(FbxObject* object) { mObject = object; }
    FbxPropertyPage* GetInstanceParent() const { return mInstanceParent; }
    int GetInstanceCount() const { return mInstances.GetCount(); }
    FbxPropertyPage* GetInstance(int index) const { return mInstances[index]; }
    bool PushPropertiesToParentInstance();

    // Chain lookups.
    FbxPropertyEntry* GetLocalEntry(int id) const;
    FbxPropertyEntry* GetEntry(int id, FbxPropertyPage** holder = nullptr) const;
    FbxPropertyInfo* GetInfo(int id, FbxPropertyPage** holder = nullptr) const;
    FbxPropertyValue* GetValue(int id, FbxPropertyPage** holder = nullptr) const;
    FbxPropertyConnectionHolder* GetHolder(int id, FbxPropertyPage** holder = nullptr) const;
    uint32_t GetEffectiveFlags(int id) const;
    bool Holds(int id) const { return GetEntry(id) != nullptr; }

    int Add(int parentId, const char* name, int type);
    int AddWithTypePage(int parentId, const char* name, FbxPropertyPage* typePage);
    bool DestroyProperty(int id);

    int GetParent(int id) const;
    int GetChild(int id) const;
    int GetSibling(int id) const;
    int GetFirstDescendent(int id) const;
    int GetNextDescendent(int ancestor, int current) const;
    bool IsChildOf(int id, int parent) const;
    bool IsDescendentOf(int id, int ancestor) const;
    int Find(int parentId, const char* name, FbxPropertyPage* typeFilter, bool caseSensitive) const;
    int FindHierarchical(int parentId, const char* path, FbxPropertyPage* typeFilter, bool caseSensitive,
                         const char* separators) const;
    void BeginNameLookup();
    void EndNameLookup();

    bool ModifyFlags(int id, uint32_t bits, bool value);
    int GetFlagsInheritType(int id, uint32_t bits, bool deep) const;
    bool SetFlagsInheritType(int id, uint32_t bits, int type);

    bool Get(int id, void* out, int outType) const;
    bool Set(int id, const void* in, int inType, bool checkEquality);
    bool GetDefaultValue(int id, void* out, int outType) const;
    bool IsValueInherited(int id, bool deep) const;
    bool SetValueInheritType(int id, int type);

    bool ConnectSrc(int id, FbxPropertyPage* sourcePage, int sourceId, int type);
    bool DisconnectSrc(int id, FbxPropertyPage* sourcePage, int sourceId);
    bool IsConnectedSrc(int id, FbxPropertyPage* sourcePage, int sourceId) const;
    int GetSrcCount(int id, FbxConnectionFilter* filter) const;
    bool GetSrc(int id, int index, FbxConnectionFilter* filter, FbxPropertyPage** page, int* sourceId) const;
    int GetDstCount(int id, FbxConnectionFilter* filter) const;
    bool GetDst(int id, int index, FbxConnectionFilter* filter, FbxPropertyPage** page, int* destinationId) const;
    void ClearConnectCache(int id);
    void WipeAllConnections(int id);

    enum EChangeMode { eMakeLocal = 0, eGiveUpIfInherited = 1, eGiveUp = 2 };
    FbxPropertyValue* ChangeValueState(int id, int mode);
    FbxPropertyInfo* ChangeInfoState(int id, int mode);
    FbxPropertyFlags* ChangeFlagsState(int id, int mode);

private:
    // Shared by a class's default page and every object page built on it,
    // across managers and their threads.
    struct IdCounter {
        std::atomic<int> mRefCount;
        std::atomic<int> mNextId;
    };
    using NameKey = std::pair<int, const char*>;
    struct NameLess {
        bool operator()(const NameKey& a, const NameKey& b) const;
    };

    FbxPropertyPage() = default;
    ~FbxPropertyPage();
    template <typename Component>
    Component* FindComponent(int id, Component* FbxPropertyEntry::*member, FbxPropertyPage** holder) const;
    int CreateProperty(int parentId, FbxPropertyInfo* info, FbxPropertyValue* value,
                       FbxPropertyConnectionHolder* holder, bool recursive);
    template <typename Component, typename Clone>
    Component* ChangeSharedState(int id, int mode, Component* FbxPropertyEntry::*member, Clone clone);
    FbxPropertyEntry* MakeLocalEntry(int id);
    void RemoveEntryIfEmpty(int id);
    int NextHeldId(int after) const;
    int IdBound() const;
    int LargestOwnId() const;

    std::map<int, FbxPropertyEntry*> mEntries;
    FbxPropertyPage* mInstanceParent = nullptr;
    FbxDynArray<FbxPropertyPage*> mInstances;
    FbxObject* mObject = nullptr;
    int mNameLookupCount = 0;
    std::map<NameKey, int, NameLess> mNameIndex;
    IdCounter* mIdCounter = nullptr;
};

} // namespace didido
