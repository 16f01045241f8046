#include "fbx/core/object/FbxManager.h"

#include <cstring>
#include <mutex>
#include <new>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/core/io/FbxIOSettings.h"
#include "fbx/core/localization/FbxLocalization.h"
#include "fbx/core/object/FbxClassTables.h"
#include "fbx/core/object/FbxManagerClassTables.h"
#include "fbx/core/object/FbxObject.h"
#include "fbx/core/property/FbxCriteria.h"
#include "fbx/scene/core/FbxNamePool.h"
#include "fbx/scene/animation/FbxAnimEvaluator.h"
#include "fbx/scene/core/FbxTime.h"

namespace didido {
namespace {

// Live managers and the default one; guarded with the class tables, since
// registries are filled by the first manager and emptied by the last.
int gLiveManagers = 0;
FbxManager* gDefaultManager = nullptr;

struct BuiltInClass {
    const char* name;
    const char* parent;
    FbxObjectCreateProc create;
    const char* fileType;
    const char* fileSubType;
    const char* prefix;
    FbxClassId* slot;
};

// The built-in classes in registration order: each class of the library
// that can be created by class has its row here.
const BuiltInClass kBuiltInClasses[] = {
    {"FbxObject", nullptr, &FbxObject::CreateInstance, "Object", nullptr, nullptr, &FbxObject::ClassId},
    {"FbxIOSettings", "FbxObject", &FbxIOSettings::CreateInstance, nullptr, nullptr, nullptr, &FbxIOSettings::ClassId},
};

bool IsDocument(const FbxManager& manager, const FbxObject* object)
{
    const FbxClassId document = manager.FindClass("FbxDocument");
    return document.IsValid() && object->GetRuntimeClassId().Is(document);
}

} // namespace

FbxManager* FbxManager::Create() { return new (FbxMalloc(sizeof(FbxManager))) FbxManager(); }

void FbxManager::Destroy()
{
    this->~FbxManager();
    FbxFree(this);
}

FbxManager* FbxManager::GetDefaultManager()
{
    std::lock_guard<std::recursive_mutex> lock(ClassTableMutex());
    return gDefaultManager;
}

const char* FbxManager::GetVersion(bool full) { return full ? "2017.1 Release (244292)" : "2017.1"; }

void FbxManager::GetFileFormatVersion(int& major, int& minor, int& revision)
{
    const int version = 7500;
    major = version / 1000;
    minor = (version % 1000) / 100;
    revision = version % 100;
}

FbxManager::FbxManager()
{
    std::lock_guard<std::recursive_mutex> lock(ClassTableMutex());
    const bool first = gLiveManagers == 0;
    ++gLiveManagers;
    if (first) {
        gDefaultManager = this;
        FbxNamePool::Create();
        FbxTime::InitDefaultTimeMode();
    }
    mClassTables = new ClassTables;
    if (first) {
        RegisterBuiltInClasses();
        RegisterBuiltInDataTypes();
    } else {
        // Managers that live beside the first one find the classes by file
        // type as well.
        FillFileTypeTable(mClassTables->fileTypes);
    }
}

FbxManager::~FbxManager()
{
    // Documents first, then every other object, each from the front.
    while (mDocuments.GetCount() > 0)
        reinterpret_cast<FbxObject*>(mDocuments[0])->Destroy(false);
    while (mObjects.GetCount() > 0)
        mObjects[0]->Destroy(false);
    mDefaultEvaluator = nullptr;

    std::lock_guard<std::recursive_mutex> lock(ClassTableMutex());
    const bool last = --gLiveManagers == 0;
    if (last) {
        ClearRegisteredDataTypes();
        UnregisterBuiltInClasses();
        gDefaultManager = nullptr;
        FbxCriteria::FreeGlobalCache();
    } else if (gDefaultManager == this) {
        gDefaultManager = nullptr;
    }
    delete mClassTables;
    mClassTables = nullptr;
}

void FbxManager::RegisterBuiltInClasses()
{
    for (const BuiltInClass& row : kBuiltInClasses) {
        const FbxClassId parent = row.parent ? FindClass(row.parent) : FbxClassId();
        *row.slot = RegisterClass(*this, row.name, parent, row.create, row.fileType, row.fileSubType);
        if (row.prefix)
            row.slot->SetObjectNamePrefix(row.prefix);
    }
}

void FbxManager::UnregisterBuiltInClasses()
{
    for (int i = int(sizeof kBuiltInClasses / sizeof kBuiltInClasses[0]) - 1; i >= 0; --i)
        UnregisterClass(*this, *kBuiltInClasses[i].slot);
}

FbxObject* FbxManager::CreateObjectOfClass(const FbxClassId& classId, const char* name, FbxObject* container,
                                           const FbxObject* cloneSource)
{
    FbxObject* object = classId.Create(*this, name, cloneSource);
    if (!object)
        return nullptr;
    object->SetRuntimeClassId(cloneSource ? cloneSource->GetRuntimeClassId() : classId);
    if (container)
        container->RootProperty().ConnectSourceObject(object);
    RegisterObject(object);
    return object;
}

void FbxManager::RegisterObject(FbxObject* object)
{
    if (!object)
        return;
    if (IsDocument(*this, object))
        mDocuments.Add(reinterpret_cast<FbxDocument*>(object));
    else
        mObjects.Add(object);
}

void FbxManager::UnregisterObject(FbxObject* object)
{
    if (!object)
        return;
    const bool document = IsDocument(*this, object);
    if (mDeferralDepth > 0) {
        if (document)
            mPendingDocuments.Add(reinterpret_cast<FbxDocument*>(object));
        else
            mPendingObjects.Add(object);
        return;
    }
    if (document)
        mDocuments.RemoveItem(reinterpret_cast<FbxDocument*>(object));
    else
        mObjects.RemoveItem(object);
}

void FbxManager::RegisterObjects(const FbxDynArray<FbxObject*>& objects)
{
    for (int i = 0; i < objects.GetCount(); ++i)
        RegisterObject(objects[i]);
}

void FbxManager::UnregisterObjects(const FbxDynArray<FbxObject*>& objects)
{
    for (int i = 0; i < objects.GetCount(); ++i)
        UnregisterObject(objects[i]);
}

void FbxManager::BeginDeferredRemoval() { ++mDeferralDepth; }

void FbxManager::EndDeferredRemoval()
{
    if (mDeferralDepth == 0)
        return;
    auto& documents = reinterpret_cast<FbxDynArray<void*>&>(mDocuments);
    auto& pendingDocuments = reinterpret_cast<FbxDynArray<void*>&>(mPendingDocuments);
    auto& objects = reinterpret_cast<FbxDynArray<void*>&>(mObjects);
    auto& pendingObjects = reinterpret_cast<FbxDynArray<void*>&>(mPendingObjects);
    FbxRemoveMany(documents, pendingDocuments);
    FbxRemoveMany(objects, pendingObjects);
    --mDeferralDepth;
}

int FbxManager::GetDocumentCount() const { return mDocuments.GetCount(); }

FbxDocument* FbxManager::GetDocument(int index) const
{
    return index >= 0 && index < mDocuments.GetCount() ? mDocuments[index] : nullptr;
}

int FbxManager::GetObjectCount() const { return mObjects.GetCount(); }

FbxObject* FbxManager::GetObject(int index) const
{
    return index >= 0 && index < mObjects.GetCount() ? mObjects[index] : nullptr;
}

int FbxManager::AddSceneReference(FbxObject* object)
{
    object->SetObjectFlags(FbxObject::eSystem, true);
    return mSceneReferences.Add(object);
}

bool FbxManager::RemoveSceneReference(FbxObject* object) { return mSceneReferences.RemoveItem(object); }

bool FbxManager::ReleaseSceneReference(FbxObject* object)
{
    object->SetObjectFlags(FbxObject::eSystem, false);
    return true;
}

int FbxManager::GetSceneReferenceCount() const { return mSceneReferences.GetCount(); }
FbxObject* FbxManager::GetSceneReference(int index) const { return mSceneReferences[index]; }

void FbxManager::DestroyUserObjects()
{
    FbxDynArray<FbxDocument*> keptDocuments;
    FbxDynArray<FbxObject*> keptObjects;
    for (int i = mDocuments.GetCount() - 1; i >= 0; --i)
        if (reinterpret_cast<FbxObject*>(mDocuments[i])->GetObjectFlags(FbxObject::eSystem))
            keptDocuments.Add(mDocuments.RemoveAt(i));
    for (int i = mObjects.GetCount() - 1; i >= 0; --i)
        if (mObjects[i]->GetObjectFlags(FbxObject::eSystem))
            keptObjects.Add(mObjects.RemoveAt(i));
    while (mDocuments.GetCount() > 0)
        reinterpret_cast<FbxObject*>(mDocuments[0])->Destroy(false);
    while (mObjects.GetCount() > 0)
        mObjects[0]->Destroy(false);
    for (int i = 0; i < keptObjects.GetCount(); ++i)
        mObjects.Add(keptObjects[i]);
    for (int i = 0; i < keptDocuments.GetCount(); ++i)
        mDocuments.Add(keptDocuments[i]);
}

FbxString FbxManager::PrefixName(const char* prefix, const char* name)
{
    const char* found = name ? std::strstr(name, "::") : nullptr;
    FbxString stripped(found ? found + 2 : name);
    if (stripped.IsEmpty() || !prefix || !*prefix)
        return stripped;
    return FbxString(prefix).Append(stripped);
}

FbxClassId FbxManager::RegisterFbxClass(const char* name, const FbxClassId& parent, FbxObjectCreateProc create,
                                        const char* fileTypeName, const char* fileSubTypeName)
{
    return RegisterClass(*this, name, parent, create, fileTypeName, fileSubTypeName);
}

void FbxManager::UnregisterFbxClass(FbxClassId& classId) { UnregisterClass(*this, classId); }
FbxClassId FbxManager::FindClass(const char* name) const { return FindClassByName(name); }

FbxClassId FbxManager::FindClassByFileType(const char* fileTypeName, const char* fileSubTypeName) const
{
    std::lock_guard<std::recursive_mutex> lock(ClassTableMutex());
    return FbxClassId(mClassTables->fileTypes.FindByFileType(fileTypeName, fileSubTypeName));
}

int FbxManager::GetClassCount() const { return GetRegisteredClassCount(); }
FbxClassId FbxManager::GetNextClassId(const FbxClassId& classId) const { return GetNextRegisteredClass(classId); }

int FbxManager::AddLocalization(FbxLocalization* provider) { return mLocalizations.Add(provider); }
void FbxManager::RemoveLocalization(FbxLocalization* provider) { mLocalizations.RemoveItem(provider); }

bool FbxManager::SetLocale(const char* locale)
{
    if (mLocalizations.GetCount() == 0)
        return false;
    bool all = true;
    for (int i = 0; i < mLocalizations.GetCount(); ++i)
        all = mLocalizations[i]->SetLocale(locale) && all;
    return all;
}

const char* FbxManager::Localize(const char* text, const char* defaultText) const
{
    for (int i = 0; i < mLocalizations.GetCount(); ++i) {
        const FbxLocalization* provider = mLocalizations[i];
        const FbxTranslationTable* table = provider->GetCurrentTable();
        if (table && provider->HasText(table, text))
            return provider->Translate(table, text, defaultText);
    }
    return defaultText ? defaultText : text;
}

FbxAnimEvaluator* FbxManager::GetDefaultEvaluator()
{
    if (mDefaultEvaluator)
        return mDefaultEvaluator;
    const FbxClassId classic = FindClass("FbxAnimEvalClassic");
    FbxObject* evaluator = classic.IsValid() ? CreateObjectOfClass(classic, "DidIdoDefaultEvaluator") : nullptr;
    if (!evaluator)
        return nullptr;  // the next call tries again
    evaluator->SetObjectFlags(FbxObject::eSystem, true);
    mDefaultEvaluator = static_cast<FbxAnimEvaluator*>(evaluator);
    return mDefaultEvaluator;
}

} // namespace didido
