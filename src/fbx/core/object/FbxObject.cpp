#include "fbx/core/object/FbxObject.h"

#include <atomic>
#include <mutex>
#include <cstring>
#include <new>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/core/base/FbxStringList.h"
#include "fbx/core/object/FbxClassTables.h"
#include "fbx/core/object/FbxManager.h"
#include "fbx/core/property/FbxConnectEvent.h"
#include "fbx/core/property/FbxCriteria.h"
#include "fbx/core/property/FbxDataType.h"
#include "fbx/scene/core/FbxEventTypeRegistry.h"
#include "fbx/scene/core/FbxHandlerList.h"
#include "fbx/scene/core/FbxTypes.h"
#include "fbx/scene/animation/FbxAnimLayer.h"
#include "fbx/scene/animation/FbxAnimStack.h"
#include "fbx/scene/document/FbxDocument.h"
#include "fbx/scene/document/FbxLibrary.h"
#include "fbx/scene/scene/FbxScene.h"

namespace didido {
namespace {

std::atomic<uint64_t> gNextUniqueId{0};


// Classes that the object base knows only by name, so that it does not
// depend on the scene layers that define them.
FbxClassId ClassNamed(const FbxObject* object, const char* name)
{
    const FbxManager* manager = object ? object->GetFbxManager() : nullptr;
    return manager ? manager->FindClass(name) : FbxClassId();
}

FbxObject* FirstDestinationOfClass(const FbxObject* object, const char* className)
{
    const FbxClassId classId = ClassNamed(object, className);
    if (!classId.IsValid())
        return nullptr;
    return object->RootProperty().GetDestinationObjectMatching(FbxCriteria::ObjectType(classId), 0);
}

void CopyPropertyTree(const FbxProperty& from, FbxProperty to)
{
    for (FbxProperty child = from.GetChild(); child.IsValid(); child = child.GetSibling()) {
        if (child.GetHandle().GetType() == eFbxReference)
            continue;
        FbxProperty mine = FbxProperty::CreateChildLike(to, child, true);
        mine.CopyValue(child);
        CopyPropertyTree(child, mine);
    }
}

void ResetTree(const FbxProperty& defaults, FbxProperty target)
{
    for (FbxProperty child = defaults.GetChild(); child.IsValid(); child = child.GetSibling()) {
        if (child.GetHandle().GetType() == eFbxReference)
            continue;
        FbxProperty mine = FbxProperty::CreateChildLike(target, child, true);
        mine.CopyValue(child);
        ResetTree(child, mine);
    }
}

} // namespace

std::recursive_mutex& ClassDefaultsMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

FbxClassId FbxObject::ClassId;

FbxObject::FbxObject(FbxManager* manager, const char* name)
    : mName(name ? name : ""), mManager(manager), mUniqueId(gNextUniqueId.fetch_add(1))
{
}

FbxObject::~FbxObject()
{
    FbxHandlerList::Destroy(mHandlers);
    FbxFree(mUserData);
}

FbxObject* FbxObject::Create(FbxManager* manager, const char* name)
{
    return manager ? manager->CreateObjectOfClass(ClassId, name) : nullptr;
}

FbxObject* FbxObject::CreateIn(FbxObject* container, const char* name)
{
    FbxManager* manager = container ? container->GetFbxManager() : nullptr;
    return manager ? manager->CreateObjectOfClass(ClassId, name, container) : nullptr;
}

FbxObject* FbxObject::CreateInstance(FbxManager& manager, const char* name, const FbxObject* from)
{
    auto* object = new (FbxMalloc(sizeof(FbxObject))) FbxObject(&manager, name);
    object->Construct(from);
    object->SetObjectFlags(eInitialized, true);
    return object;
}

void FbxObject::Destroy(bool recursive)
{
    if (mManager)
        mManager->UnregisterObject(this);
    Destruct(recursive);
    this->~FbxObject();
    FbxFree(this);
}

void FbxObject::Construct(const FbxObject* from)
{
    std::lock_guard<std::recursive_mutex> lock(ClassDefaultsMutex());
    FbxClassId classId = GetClassId();
    FbxPropertyHandle* classRoot = classId.GetClassRootProperty();
    classId.IncreaseInstanceCount();
    bool first = false;
    if (from && GetClassId().Is(from->GetClassId())) {
        mRootProperty = FbxProperty(FbxPropertyHandle::CreateInstance(from->mRootProperty.GetHandle()));
        mObjectFlags = from->mObjectFlags;
    } else {
        FbxPropertyHandle parent;
        if (classRoot) {
            if (!classRoot->IsValid()) {
                *classRoot = FbxPropertyHandle::CreateWithType(classId.GetName(), eFbxUndefined);
                first = true;
            }
            parent = *classRoot;
        }
        mRootProperty =
            FbxProperty(parent.IsValid() ? FbxPropertyHandle::CreateInstance(parent) : FbxPropertyHandle::Create());
    }
    FbxPropertyHandle root = mRootProperty.GetHandle();
    root.SetFbxObject(this);
    root.BeginNameLookup();
    ConstructProperties(first);
    root.EndNameLookup();
    if (first)
        root.PushPropertiesToParentInstance();
}

void FbxObject::ConstructProperties(bool) {}

void FbxObject::Destruct(bool recursive)
{
    if (!GetWipeMode()) {
        for (int i = 0; i < mRootProperty.GetSourceObjectCount();) {
            FbxObject* source = mRootProperty.GetSourceObject(i);
            if (source && OwnsSourceObject(mManager, this, source, recursive)) {
                if (FbxManager* manager = source->GetFbxManager())
                    manager->UnregisterObject(source);
                source->Destruct(recursive);
                source->~FbxObject();
                FbxFree(source);
            } else {
                ++i;
            }
        }
        mRootProperty.DisconnectAllSrc();
        mRootProperty.DisconnectAllDst();
    }
    FbxFree(mUserData);
    mUserData = nullptr;
    mUserDataCount = 0;
    std::lock_guard<std::recursive_mutex> lock(ClassDefaultsMutex());
    FbxPropertyHandle root = mRootProperty.GetHandle();
    root.Destroy();
    mRootProperty = FbxProperty();
    FbxClassId classId = GetClassId();
    if (classId.IsValid() && classId.DecreaseInstanceCount() == 0) {
        FbxPropertyHandle* classRoot = classId.GetClassRootProperty();
        if (classRoot->IsValid())
            classRoot->Destroy();
    }
}

FbxObject& FbxObject::Copy(const FbxObject& object)
{
    if (&object == this || object.GetClassId() != GetClassId())
        return *this;
    // The handlers stay with their own object: sharing the list would free
    // it twice when both objects go.
    mName.Assign(object.mName);
    CopyPropertyTree(object.mRootProperty, mRootProperty);
    return *this;
}

FbxObject* FbxObject::Clone(int cloneType, FbxObject* container, FbxCloneSet*) const
{
    if (!mManager || (cloneType != eDeepClone && cloneType != eReferenceClone))
        return nullptr;
    FbxObject* clone = mManager->CreateObjectOfClass(GetClassId(), GetName(), container,
                                                     cloneType == eReferenceClone ? this : nullptr);
    if (clone)
        clone->Copy(*this);
    return clone;
}

bool FbxObject::IsMarked() const { return GetObjectFlags(eSelected); }
void FbxObject::SetMarked(bool value) { SetObjectFlags(eSelected, value); }
bool FbxObject::ContentWriteTo(FbxStream&) const { return false; }
bool FbxObject::ContentReadFrom(const FbxStream&) { return false; }

const char* FbxObject::Localize(const char* text, const char* defaultText) const
{
    if (mManager)
        return mManager->Localize(text, defaultText);
    return defaultText ? defaultText : text;
}

FbxString FbxObject::GetUrl() const
{
    const FbxProperty url = FindProperty("Url", true);
    return url.IsValid() ? url.GetStringValue() : FbxString();
}

bool FbxObject::SetUrl(const char* url)
{
    FbxProperty property = FindProperty("Url", true);
    if (!property.IsValid())
        return false;
    property.SetTyped(FbxString(url));
    return true;
}

void FbxObject::Compact() {}
void FbxObject::ContentClear() {}

// Documents of this system provide no content loader.
void* FbxObject::GetContentLoader() const { return nullptr; }

void FbxObject::SetDocument(FbxDocument* document)
{
    FbxDocument* current = GetDocument();
    auto* target = static_cast<FbxObject*>(document);
    if (document) {
        if (current && current != document)
            return;
        if (!mRootProperty.IsConnectedDestinationObject(target))
            mRootProperty.ConnectDestinationObject(target);
        for (int i = 0; i < mRootProperty.GetSourceObjectCount(); ++i)
            if (FbxObject* source = mRootProperty.GetSourceObject(i); source && !source->GetDocument())
                source->SetDocument(document);
        for (FbxProperty p = GetFirstProperty(); p.IsValid(); p = GetNextProperty(p))
            for (int i = 0; i < p.GetSourceObjectCount(); ++i)
                if (FbxObject* source = p.GetSourceObject(i); source && !source->GetDocument())
                    source->SetDocument(document);
        return;
    }
    if (current)
        mRootProperty.DisconnectDestinationObject(static_cast<FbxObject*>(current));
}

const char* FbxObject::GetTypeName() const { return GetRuntimeClassId().GetFileSubTypeName(); }
void FbxObject::GetTypeFlags(FbxStringList&) const {}

bool FbxObject::ConnectNotify(const FbxConnectEvent& event)
{
    if (event.GetDirection() != FbxConnectEvent::eDestination || event.GetSrc() != mRootProperty ||
        event.GetType() != FbxConnectEvent::eConnected)
        return true;
    FbxObject* other = event.GetDst().GetFbxObject();
    if (!other || event.GetDst().GetHandle().GetId() != 0)
        return true;
    const FbxClassId document = ClassNamed(this, "FbxDocument");
    if (document.IsValid() && other->GetRuntimeClassId().Is(document))
        SetDocument(static_cast<FbxDocument*>(other));
    else if (FbxDocument* theirs = other->GetDocument())
        SetDocument(theirs);
    return true;
}

bool FbxObject::PropertyNotify(int type, FbxProperty& property)
{
    if (type != FbxProperty::eAfterSet || FbxHandlerList::IsEmpty(mHandlers))
        return true;
    static const int propertyChanged = FbxEventTypeRegistry::GetId("FbxObjectPropertyChanged");
    for (FbxEventHandler* handler = mHandlers->GetFirst(); handler; handler = mHandlers->GetNext(handler))
        if (handler->GetHandlerEventType() == propertyChanged)
            handler->FunctionCall(&property);
    return true;
}

void FbxObject::SetObjectFlags(uint32_t flags, bool value)
{
    mObjectFlags = value ? (mObjectFlags | flags) : (mObjectFlags & ~flags);
}

void FbxObject::SetName(const char* name) { mName.SetCurrentName(name); }
const char* FbxObject::GetName() const { return mName.GetCurrentName(); }
FbxString FbxObject::GetNameString() const { return FbxString(GetName()); }
void FbxObject::SetInitialName(const char* name) { mName.SetInitialName(name); }
const char* FbxObject::GetInitialName() const { return mName.GetInitialName(); }
FbxString FbxObject::GetNameSpacePrefix() const { return FbxString(GetRuntimeClassId().GetObjectNamePrefix()); }
FbxString FbxObject::GetNameWithNameSpacePrefix() const { return GetNameSpacePrefix().Append(FbxString(GetName())); }
void FbxObject::SetNameSpace(const FbxString& nameSpace) { mName.SetNamespace(nameSpace.Buffer()); }
FbxString FbxObject::GetNameSpaceOnly() const { return FbxString(mName.GetNamespace()); }
void FbxObject::GetNameSpaceArray(char separator, FbxStringList& out) const { mName.SplitNamespace(separator, out); }

FbxString FbxObject::GetNameWithoutNameSpacePrefix() const
{
    const FbxString nameSpace(mName.GetNamespace());
    FbxString name(GetName());
    if (nameSpace.IsEmpty())
        return name;
    const int found = name.Find(nameSpace.Buffer());
    if (found >= 0)
        name = name.Left(found).Append(name.MidToEnd(found + int(nameSpace.GetLen())));
    return name.MidToEnd(1);
}

FbxString FbxObject::StripPrefix(const FbxString& name) { return StripPrefix(name.Buffer()); }

FbxString FbxObject::StripPrefix(const char* name)
{
    const char* found = name ? std::strstr(name, "::") : nullptr;
    return FbxString(found ? found + 2 : name);
}

FbxString FbxObject::StripPrefixAtLastColon(const char* name)
{
    const char* found = name ? std::strrchr(name, ':') : nullptr;
    return FbxString(found ? found + 1 : name);
}

bool FbxObject::CanCopyFrom(const FbxObject& object) const
{
    return &object != this && object.GetClassId() == GetClassId();
}

bool FbxObject::Equals(const FbxObject& other) const
{
    if (other.GetClassId() != GetClassId() || other.GetPropertyCount() != GetPropertyCount())
        return false;
    FbxProperty theirs = other.GetFirstProperty();
    for (FbxProperty mine = GetFirstProperty(); mine.IsValid();
         mine = GetNextProperty(mine), theirs = other.GetNextProperty(theirs)) {
        if (mine.GetHandle().GetType() == eFbxReference)
            continue;
        FbxProperty match = theirs;
        if (!match.IsValid() || std::strcmp(match.GetNameAsCStr(), mine.GetNameAsCStr()) != 0)
            match = other.FindPropertyOfType(mine.GetNameAsCStr(), mine.GetPropertyDataType(), true);
        if (!match.IsValid() || !mine.ValueEquals(match))
            return false;
    }
    return true;
}

FbxClassId FbxObject::GetRuntimeClassId() const
{
    return mRuntimeClassId.IsValid() ? mRuntimeClassId : GetClassId();
}

bool FbxObject::HasInstanceSource() const { return mRootProperty.GetHandle().HasInstanceSource(); }
FbxObject* FbxObject::GetInstanceSource() const { return mRootProperty.GetHandle().GetInstanceSource(); }
bool FbxObject::HasInstances() const { return mRootProperty.GetHandle().HasInstances(); }
int FbxObject::GetInstanceCount() const { return mRootProperty.GetHandle().GetInstanceCount(); }
FbxObject* FbxObject::GetInstance(int index) const { return mRootProperty.GetHandle().GetInstance(index); }

FbxDocument* FbxObject::GetDocument() const
{
    return static_cast<FbxDocument*>(FirstDestinationOfClass(this, "FbxDocument"));
}

FbxDocument* FbxObject::GetRootDocument() const
{
    const FbxObject* document = static_cast<FbxObject*>(GetDocument());
    if (!document) {
        const FbxClassId documentClass = ClassNamed(this, "FbxDocument");
        return documentClass.IsValid() && GetRuntimeClassId().Is(documentClass)
                   ? static_cast<FbxDocument*>(const_cast<FbxObject*>(this))
                   : nullptr;
    }
    while (FbxObject* parent = static_cast<FbxObject*>(document->GetDocument()))
        document = parent;
    return static_cast<FbxDocument*>(const_cast<FbxObject*>(document));
}

FbxScene* FbxObject::GetScene() const { return static_cast<FbxScene*>(FirstDestinationOfClass(this, "FbxScene")); }

FbxLibrary* FbxObject::GetLibrary() const
{
    return static_cast<FbxLibrary*>(FirstDestinationOfClass(this, "FbxLibrary"));
}

FbxProperty FbxObject::FindProperty(const char* name, bool caseSensitive) const
{
    return mRootProperty.Find(name, caseSensitive);
}

FbxProperty FbxObject::FindPropertyOfType(const char* name, const FbxDataType& type, bool caseSensitive) const
{
    return mRootProperty.FindOfType(name, type, caseSensitive);
}

FbxProperty FbxObject::FindPropertyHierarchical(const char* path, bool caseSensitive) const
{
    return mRootProperty.FindHierarchical(path, caseSensitive);
}

FbxProperty FbxObject::GetFirstProperty() const { return mRootProperty.GetFirstDescendent(); }

FbxProperty FbxObject::GetNextProperty(const FbxProperty& property) const
{
    return mRootProperty.GetNextDescendent(property);
}

int FbxObject::GetPropertyCount() const
{
    int count = 0;
    for (FbxProperty p = GetFirstProperty(); p.IsValid(); p = GetNextProperty(p))
        ++count;
    return count;
}

FbxProperty FbxObject::GetClassRootProperty() const
{
    const FbxPropertyHandle* root = GetClassId().GetClassRootProperty();
    return root ? FbxProperty(*root) : FbxProperty();
}

void FbxObject::SetClassRootProperty(const FbxProperty& property)
{
    if (FbxPropertyHandle* root = GetClassId().GetClassRootProperty())
        *root = property.GetHandle();
}

void FbxObject::ResetPropertiesToDefault() { ResetTree(GetClassRootProperty(), mRootProperty); }

void FbxObject::WipeAllConnections()
{
    FbxPropertyHandle root = mRootProperty.GetHandle();
    root.WipeAllConnections();
}

bool FbxObject::ConnectSrcObject(FbxObject* object, int type) { return mRootProperty.ConnectSourceObject(object, type); }
bool FbxObject::IsConnectedSrcObject(const FbxObject* object) const { return mRootProperty.IsConnectedSourceObject(object); }
bool FbxObject::DisconnectSrcObject(FbxObject* object) { return mRootProperty.DisconnectSourceObject(object); }
bool FbxObject::DisconnectAllSrcObject() { return mRootProperty.DisconnectAllSourceObjects(); }

bool FbxObject::DisconnectAllSrcObject(const FbxCriteria& criteria)
{
    return mRootProperty.DisconnectAllSourceObjectsMatching(criteria);
}

int FbxObject::GetSrcObjectCount() const { return mRootProperty.GetSourceObjectCount(); }
int FbxObject::GetSrcObjectCount(const FbxCriteria& c) const { return mRootProperty.GetSourceObjectCountMatching(c); }
FbxObject* FbxObject::GetSrcObject(int index) const { return mRootProperty.GetSourceObject(index); }

FbxObject* FbxObject::GetSrcObject(const FbxCriteria& criteria, int index) const
{
    return mRootProperty.GetSourceObjectMatching(criteria, index);
}

FbxObject* FbxObject::FindSrcObject(const char* name, int startIndex) const
{
    return mRootProperty.FindSourceObjectNamed(name, startIndex);
}

FbxObject* FbxObject::FindSrcObject(const FbxCriteria& criteria, const char* name, int startIndex) const
{
    return mRootProperty.FindSourceObject(criteria, name, startIndex);
}

bool FbxObject::ConnectDstObject(FbxObject* object, int type)
{
    return mRootProperty.ConnectDestinationObject(object, type);
}

bool FbxObject::IsConnectedDstObject(const FbxObject* object) const
{
    return mRootProperty.IsConnectedDestinationObject(object);
}

bool FbxObject::DisconnectDstObject(FbxObject* object) { return mRootProperty.DisconnectDestinationObject(object); }
bool FbxObject::DisconnectAllDstObject() { return mRootProperty.DisconnectAllDestinationObjects(); }

bool FbxObject::DisconnectAllDstObject(const FbxCriteria& criteria)
{
    return mRootProperty.DisconnectAllDestinationObjectsMatching(criteria);
}

int FbxObject::GetDstObjectCount() const { return mRootProperty.GetDestinationObjectCount(); }
int FbxObject::GetDstObjectCount(const FbxCriteria& c) const { return mRootProperty.GetDestinationObjectCountMatching(c); }
FbxObject* FbxObject::GetDstObject(int index) const { return mRootProperty.GetDestinationObject(index); }

FbxObject* FbxObject::GetDstObject(const FbxCriteria& criteria, int index) const
{
    return mRootProperty.GetDestinationObjectMatching(criteria, index);
}

FbxObject* FbxObject::FindDstObject(const char* name, int startIndex) const
{
    return mRootProperty.FindDestinationObjectNamed(name, startIndex);
}

FbxObject* FbxObject::FindDstObject(const FbxCriteria& criteria, const char* name, int startIndex) const
{
    return mRootProperty.FindDestinationObject(criteria, name, startIndex);
}

bool FbxObject::ConnectSrcProperty(const FbxProperty& p) { return mRootProperty.ConnectSourceProperty(p); }
bool FbxObject::IsConnectedSrcProperty(const FbxProperty& p) const { return mRootProperty.IsConnectedSourceProperty(p); }
bool FbxObject::DisconnectSrcProperty(const FbxProperty& p) { return mRootProperty.DisconnectSourceProperty(p); }
int FbxObject::GetSrcPropertyCount() const { return mRootProperty.GetSourcePropertyCount(); }
FbxProperty FbxObject::GetSrcProperty(int index) const { return mRootProperty.GetSourceProperty(index); }

FbxProperty FbxObject::FindSrcProperty(const char* name, int startIndex) const
{
    return mRootProperty.FindSourceProperty(name, startIndex);
}

bool FbxObject::ConnectDstProperty(const FbxProperty& p) { return mRootProperty.ConnectDestinationProperty(p); }
bool FbxObject::IsConnectedDstProperty(const FbxProperty& p) const { return mRootProperty.IsConnectedDestinationProperty(p); }
bool FbxObject::DisconnectDstProperty(const FbxProperty& p) { return mRootProperty.DisconnectDestinationProperty(p); }
int FbxObject::GetDstPropertyCount() const { return mRootProperty.GetDestinationPropertyCount(); }
FbxProperty FbxObject::GetDstProperty(int index) const { return mRootProperty.GetDestinationProperty(index); }

FbxProperty FbxObject::FindDstProperty(const char* name, int startIndex) const
{
    return mRootProperty.FindDestinationProperty(name, startIndex);
}

void FbxObject::SetUserDataPtr(uint64_t key, void* data)
{
    for (int i = 0; i < mUserDataCount; ++i)
        if (mUserData[i].mKey == key) {
            mUserData[i].mData = data;
            return;
        }
    if (mUserDataCount == 0x7fffffff)
        return;
    auto* grown = static_cast<UserData*>(FbxRealloc(mUserData, sizeof(UserData) * size_t(mUserDataCount + 1)));
    if (!grown)
        return;
    mUserData = grown;
    mUserData[mUserDataCount++] = UserData{key, data};
}

void* FbxObject::GetUserDataPtr(uint64_t key) const
{
    for (int i = 0; i < mUserDataCount; ++i)
        if (mUserData[i].mKey == key)
            return mUserData[i].mData;
    return nullptr;
}

int FbxObject::LoadContent()
{
    if (!GetContentLoader())
        return 0;
    if (IsContentLoaded()) {
        ++mContentRefCount;
        return 2;
    }
    return 0;
}

void FbxObject::UnloadContent()
{
    if (!GetContentLoader() || !IsContentLoaded())
        return;
    if (mContentRefCount > 0)
        --mContentRefCount;
    if (mContentRefCount >= 1)
        return;
    ContentClear();
    SetObjectFlags(eContentLoaded, false);
}

int FbxObject::ContentDecRef()
{
    if (mContentRefCount > 0)
        --mContentRefCount;
    return mContentRefCount;
}

FbxAnimLayer* FbxObject::CastToAnimLayer()
{
    const FbxClassId layer = ClassNamed(this, "FbxAnimLayer");
    return layer.IsValid() && GetRuntimeClassId().Is(layer) ? static_cast<FbxAnimLayer*>(this) : nullptr;
}

FbxAnimLayer* FbxObject::GetSrcAnimLayer(int index) const
{
    const FbxClassId layer = ClassNamed(this, "FbxAnimLayer");
    return layer.IsValid() ? static_cast<FbxAnimLayer*>(GetSrcObject(FbxCriteria::ObjectType(layer), index)) : nullptr;
}

FbxAnimStack* FbxObject::GetSrcAnimStack(int index) const
{
    const FbxClassId stack = ClassNamed(this, "FbxAnimStack");
    return stack.IsValid() ? static_cast<FbxAnimStack*>(GetSrcObject(FbxCriteria::ObjectType(stack), index)) : nullptr;
}

} // namespace didido
