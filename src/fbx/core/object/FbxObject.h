#pragma once

#include <cstdint>

#include "fbx/core/base/FbxString.h"
#include "fbx/core/object/FbxClassId.h"
#include "fbx/core/property/FbxProperty.h"
#include "fbx/scene/core/FbxNameEntry.h"

#include "fbx/FbxForward.h"

namespace didido {

class FbxAnimLayer;
class FbxAnimStack;
class FbxCloneSet;
class FbxConnectEvent;
class FbxCriteria;
class FbxDocument;
class FbxHandlerList;
class FbxLibrary;
class FbxManager;
class FbxMessage;
class FbxScene;
class FbxStream;

// Base of every registered class. Objects are made only through the manager
// by class; properties live in a page rooted at the object's root property,
// and every relation between objects is a connection of properties.
class FbxObject {
public:
    enum EObjectFlag : uint32_t {
        eNone = 0,
        eInitialized = 0x1,  // creation finished; property events are sent
        eSystem = 0x2,       // kept when the manager destroys user objects
        eSavable = 0x4,
        eSelected = 0x8,     // the mark bit
        eContentLoaded = 0x20,
        eCopyCalledByClone = 0x10000,
    };
    enum ECloneType { eDeepClone = 0, eReferenceClone = 1 };

    static FbxClassId ClassId;
    static FbxObject* Create(FbxManager* manager, const char* name);
    static FbxObject* CreateIn(FbxObject* container, const char* name);
    // The class create routine registered for FbxObject.
    static FbxObject* CreateInstance(FbxManager& manager, const char* name, const FbxObject* from);
    // Unregisters, runs Destruct, the destructor, and frees the object.
    void Destroy(bool recursive = false);

    FbxObject(FbxManager* manager, const char* name);
    FbxObject(const FbxObject&) = delete;
    FbxObject& operator=(const FbxObject&) = delete;
    virtual ~FbxObject();

    // Virtual operations, in the order derived classes override them.
    virtual FbxClassId GetClassId() const { return ClassId; }
    virtual FbxObject& Copy(const FbxObject& object);
    virtual FbxObject* Clone(int cloneType = eDeepClone, FbxObject* container = nullptr,
                             FbxCloneSet* cloneSet = nullptr) const;
    virtual bool IsMarked() const;
    virtual void SetMarked(bool value);
    virtual bool ContentWriteTo(FbxStream& stream) const;
    virtual bool ContentReadFrom(const FbxStream& stream);
    virtual const char* Localize(const char* text, const char* defaultText = nullptr) const;
    virtual FbxString GetUrl() const;
    virtual bool SetUrl(const char* url);
    virtual void Compact();
    virtual void Construct(const FbxObject* from);
    virtual void ConstructProperties(bool forceSet);
    virtual void Destruct(bool recursive);
    virtual void ContentClear();
    virtual void* GetContentLoader() const;
    // A query that no class of this library answers with true.
    virtual bool IsPlaceholder() const { return false; }
    virtual void SetDocument(FbxDocument* document);
    virtual const char* GetTypeName() const;
    virtual void GetTypeFlags(FbxStringList& flags) const;
    virtual bool ConnectNotify(const FbxConnectEvent& event);
    virtual bool PropertyNotify(int type, FbxProperty& property);

    FbxManager* GetFbxManager() const { return mManager; }
    uint64_t GetUniqueID() const { return mUniqueId; }

    void SetObjectFlags(uint32_t flags, bool value);
    bool GetObjectFlags(uint32_t flags) const { return (mObjectFlags & flags) != 0; }
    void SetAllObjectFlags(uint32_t flags) { mObjectFlags = flags; }
    uint32_t GetAllObjectFlags() const { return mObjectFlags; }

    void SetName(const char* name);
    const char* GetName() const;
    FbxString GetNameString() const;
    void SetInitialName(const char* name);
    const char* GetInitialName() const;
    FbxString GetNameSpacePrefix() const;
    FbxString GetNameWithNameSpacePrefix() const;
    void SetNameSpace(const FbxString& nameSpace);
    FbxString GetNameSpaceOnly() const;
    void GetNameSpaceArray(char separator, FbxStringList& out) const;
    FbxString GetNameWithoutNameSpacePrefix() const;
    // The part after the first "::" (the whole text when there is none).
    static FbxString StripPrefix(const FbxString& name);
    static FbxString StripPrefix(const char* name);
    // The part after the last ":" (the whole text when there is none).
    static FbxString StripPrefixAtLastColon(const char* name);

    bool CanCopyFrom(const FbxObject& object) const;
    bool Equals(const FbxObject& other) const;
    bool NotEquals(const FbxObject& other) const { return !Equals(other); }

    void SetRuntimeClassId(const FbxClassId& classId) { mRuntimeClassId = classId; }
    FbxClassId GetRuntimeClassId() const;
    bool IsRuntime(const FbxClassId& classId) const { return GetRuntimeClassId().Is(classId); }
    bool HasRuntimeClassOverride() const { return GetRuntimeClassId() != GetClassId(); }
    bool Is(const FbxClassId& classId) const { return GetClassId().Is(classId); }

    bool HasInstanceSource() const;
    FbxObject* GetInstanceSource() const;
    bool HasInstances() const;
    int GetInstanceCount() const;
    FbxObject* GetInstance(int index) const;

    FbxDocument* GetDocument() const;
    FbxDocument* GetRootDocument() const;
    FbxScene* GetScene() const;
    FbxLibrary* GetLibrary() const;

    FbxProperty& RootProperty() { return mRootProperty; }
    const FbxProperty& RootProperty() const { return mRootProperty; }
    FbxProperty FindProperty(const char* name, bool caseSensitive = true) const;
    FbxProperty FindPropertyOfType(const char* name, const FbxDataType& type, bool caseSensitive = true) const;
    FbxProperty FindPropertyHierarchical(const char* path, bool caseSensitive = true) const;
    FbxProperty GetFirstProperty() const;
    FbxProperty GetNextProperty(const FbxProperty& property) const;
    int GetPropertyCount() const;
    FbxProperty GetClassRootProperty() const;
    void SetClassRootProperty(const FbxProperty& property);
    void ResetPropertiesToDefault();
    void WipeAllConnections();

    // Object connections through the root property.
    bool ConnectSrcObject(FbxObject* object, int type = 0);
    bool IsConnectedSrcObject(const FbxObject* object) const;
    bool DisconnectSrcObject(FbxObject* object);
    bool DisconnectAllSrcObject();
    bool DisconnectAllSrcObject(const FbxCriteria& criteria);
    int GetSrcObjectCount() const;
    int GetSrcObjectCount(const FbxCriteria& criteria) const;
    FbxObject* GetSrcObject(int index = 0) const;
    FbxObject* GetSrcObject(const FbxCriteria& criteria, int index = 0) const;
    FbxObject* FindSrcObject(const char* name, int startIndex = 0) const;
    FbxObject* FindSrcObject(const FbxCriteria& criteria, const char* name, int startIndex = 0) const;
    bool ConnectDstObject(FbxObject* object, int type = 0);
    bool IsConnectedDstObject(const FbxObject* object) const;
    bool DisconnectDstObject(FbxObject* object);
    bool DisconnectAllDstObject();
    bool DisconnectAllDstObject(const FbxCriteria& criteria);
    int GetDstObjectCount() const;
    int GetDstObjectCount(const FbxCriteria& criteria) const;
    FbxObject* GetDstObject(int index = 0) const;
    FbxObject* GetDstObject(const FbxCriteria& criteria, int index = 0) const;
    FbxObject* FindDstObject(const char* name, int startIndex = 0) const;
    FbxObject* FindDstObject(const FbxCriteria& criteria, const char* name, int startIndex = 0) const;
    // Property connections of the root property.
    bool ConnectSrcProperty(const FbxProperty& property);
    bool IsConnectedSrcProperty(const FbxProperty& property) const;
    bool DisconnectSrcProperty(const FbxProperty& property);
    int GetSrcPropertyCount() const;
    FbxProperty GetSrcProperty(int index = 0) const;
    FbxProperty FindSrcProperty(const char* name, int startIndex = 0) const;
    bool ConnectDstProperty(const FbxProperty& property);
    bool IsConnectedDstProperty(const FbxProperty& property) const;
    bool DisconnectDstProperty(const FbxProperty& property);
    int GetDstPropertyCount() const;
    FbxProperty GetDstProperty(int index = 0) const;
    FbxProperty FindDstProperty(const char* name, int startIndex = 0) const;

    void SetUserDataPtr(uint64_t key, void* data);
    void* GetUserDataPtr(uint64_t key) const;

    int LoadContent();
    void UnloadContent();
    bool IsContentLoaded() const { return GetObjectFlags(eContentLoaded); }
    void ContentIncRef() { ++mContentRefCount; }
    int ContentDecRef();
    bool IsContentReferenced() const { return mContentRefCount > 0; }

    bool AddImplementation(FbxObject* implementation);
    bool RemoveImplementation(FbxObject* implementation);
    bool SetDefaultImplementation(FbxObject* implementation);
    bool HasDefaultImplementation() const { return mDefaultImplementation != nullptr; }
    FbxObject* GetDefaultImplementation() const { return mDefaultImplementation; }
    int GetImplementationCount(const FbxObject* filter = nullptr) const;
    FbxObject* GetImplementation(int index, const FbxObject* filter = nullptr) const;

    FbxAnimLayer* CastToAnimLayer();
    FbxAnimLayer* GetSrcAnimLayer(int index) const;
    FbxAnimStack* GetSrcAnimStack(int index) const;

    // Hands the message to the manager's listeners, which destroy it.
    void EmitMessage(FbxMessage* message) const;
    FbxHandlerList*& GetHandlerList() { return mHandlers; }

    // Process-wide teardown switch: while set, Destruct neither destroys
    // owned sources nor disconnects, and released connection holders drop
    // their lists without telling the other ends.
    static void SetWipeMode(bool value);
    static bool GetWipeMode();

protected:
    FbxProperty mRootProperty;

private:
    struct UserData {
        uint64_t mKey;
        void* mData;
    };

    FbxHandlerList* mHandlers = nullptr;
    FbxNameEntry mName;
    FbxClassId mRuntimeClassId;
    UserData* mUserData = nullptr;
    FbxManager* mManager;
    FbxObject* mDefaultImplementation = nullptr;
    uint64_t mUniqueId;
    uint32_t mObjectFlags = eSavable | eContentLoaded;
    int mContentRefCount = 1;
    int mUserDataCount = 0;
};

} // namespace didido
