// The process-wide class-name table and the class registration that fills it.
#include "fbx/core/object/FbxClassTables.h"

#include <mutex>

#include "fbx/core/base/FbxDynArray.h"
#include "fbx/core/object/FbxClassIdInfo.h"
#include "fbx/core/object/FbxClassIdSet.h"
#include "fbx/core/object/FbxManager.h"
#include "fbx/core/object/FbxManagerClassTables.h"
#include "fbx/core/object/FbxObject.h"
#include "fbx/core/property/FbxCriteria.h"

namespace didido {
namespace {

// Managers may be made on several loader threads at once: every access to
// the process-wide table goes through this lock.
struct NameTable {
    std::recursive_mutex mutex;
    FbxClassIdSet set{FbxClassIdSet::eByName};
    FbxDynArray<FbxClassIdInfo*> inOrder;  // registration order
};

NameTable& Table()
{
    static NameTable table;
    return table;
}

bool IsOfClass(const FbxManager* manager, const FbxObject* object, const char* className)
{
    const FbxClassId classId = manager ? manager->FindClass(className) : FbxClassId();
    return classId.IsValid() && object->GetRuntimeClassId().Is(classId);
}

} // namespace

std::recursive_mutex& ClassTableMutex() { return Table().mutex; }

FbxClassId RegisterClass(FbxManager& manager, const char* name, const FbxClassId& parent, FbxObjectCreateProc create,
                         const char* fileTypeName, const char* fileSubTypeName)
{
    FbxClassId classId = FbxClassId::CreateClassRecord(name, parent, create, fileTypeName, fileSubTypeName);
    NameTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    table.set.Insert(classId.GetClassIdInfo());
    table.inOrder.Add(classId.GetClassIdInfo());
    if (fileTypeName && manager.GetClassTables())
        manager.GetClassTables()->fileTypes.Insert(classId.GetClassIdInfo());
    return classId;
}

bool AddToClassNameTable(const FbxClassId& classId)
{
    if (!classId.IsValid())
        return false;
    NameTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    table.set.Insert(classId.GetClassIdInfo());
    return true;
}

FbxClassId SetClassCreateRoutine(const FbxClassId& classId, FbxObjectCreateProc create)
{
    FbxClassId copy = classId;
    copy.SetCreateRoutine(create);
    return copy;
}

void DestroyObjectsOfClass(FbxManager& manager, const FbxClassId& classId)
{
    FbxDynArray<FbxObject*> doomed;
    for (int i = 0; i < manager.GetObjectCount(); ++i)
        if (manager.GetObject(i)->GetClassId().Is(classId))
            doomed.Add(manager.GetObject(i));
    for (int i = 0; i < manager.GetDocumentCount(); ++i) {
        auto* document = reinterpret_cast<FbxObject*>(manager.GetDocument(i));
        if (document->GetClassId().Is(classId))
            doomed.Add(document);
    }
    for (int i = 0; i < doomed.GetCount(); ++i)
        doomed[i]->Destroy(false);
}

void UnregisterClass(FbxManager& manager, FbxClassId& classId)
{
    if (!classId.IsValid())
        return;
    DestroyObjectsOfClass(manager, classId);
    NameTable& table = Table();
    {
        std::lock_guard<std::recursive_mutex> lock(table.mutex);
        table.set.Remove(classId.GetClassIdInfo());
        table.inOrder.RemoveItem(classId.GetClassIdInfo());
        if (manager.GetClassTables())
            manager.GetClassTables()->fileTypes.Remove(classId.GetClassIdInfo());
    }
    classId.Destroy();
}

FbxClassId FindClassByName(const char* name)
{
    NameTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    return FbxClassId(table.set.FindByName(name));
}

int GetRegisteredClassCount()
{
    NameTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    return table.set.GetCount();
}

FbxClassId GetNextRegisteredClass(const FbxClassId& classId)
{
    NameTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    if (classId.IsValid() && table.set.Find(classId.GetClassIdInfo()) != classId.GetClassIdInfo())
        return FbxClassId();
    return FbxClassId(table.set.GetNext(classId.GetClassIdInfo()));
}

void FillFileTypeTable(FbxClassIdSet& fileTypes)
{
    NameTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    for (int i = 0; i < table.inOrder.GetCount(); ++i)
        if (!table.inOrder[i]->mFileTypeName.IsEmpty())
            fileTypes.Insert(table.inOrder[i]);
}

bool OwnsSourceObject(const FbxManager* manager, const FbxObject* object, const FbxObject* source, bool fallback)
{
    if (!object || !source)
        return false;
    if (IsOfClass(manager, object, "FbxScene"))
        return true;
    if (IsOfClass(manager, object, "FbxNode")) {
        if (IsOfClass(manager, source, "FbxNodeAttribute"))
            return CountNodeDestinations(source) <= 1;
        if (IsOfClass(manager, source, "FbxConstraint") || IsOfClass(manager, source, "FbxDeformer"))
            return true;
        return fallback;
    }
    if (IsOfClass(manager, object, "FbxGeometry"))
        return IsOfClass(manager, source, "FbxDeformer") || IsOfClass(manager, source, "FbxGeometryWeightedMap") ||
               fallback;
    if (IsOfClass(manager, object, "FbxSkin"))
        return IsOfClass(manager, source, "FbxCluster") || fallback;
    return fallback;
}

int CountNodeDestinations(const FbxObject* object)
{
    const FbxManager* manager = object ? object->GetFbxManager() : nullptr;
    const FbxClassId node = manager ? manager->FindClass("FbxNode") : FbxClassId();
    if (!node.IsValid())
        return 0;
    return object->RootProperty().GetDestinationObjectCountMatching(FbxCriteria::ObjectType(node));
}


} // namespace didido
