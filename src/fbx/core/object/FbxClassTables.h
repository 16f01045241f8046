#pragma once

#include <mutex>

#include "fbx/core/object/FbxClassId.h"

namespace didido {

class FbxAnimEvaluator;
class FbxManager;
class FbxObject;

// Class registration in the process-wide class-name table and a manager's
// file-type table.
FbxClassId RegisterClass(FbxManager& manager, const char* name, const FbxClassId& parent, FbxObjectCreateProc create,
                         const char* fileTypeName, const char* fileSubTypeName);
bool AddToClassNameTable(const FbxClassId& classId);
FbxClassId SetClassCreateRoutine(const FbxClassId& classId, FbxObjectCreateProc create);
void UnregisterClass(FbxManager& manager, FbxClassId& classId);
void DestroyObjectsOfClass(FbxManager& manager, const FbxClassId& classId);
FbxClassId FindClassByName(const char* name);
int GetRegisteredClassCount();
FbxClassId GetNextRegisteredClass(const FbxClassId& classId);
// Destroys every registered data type and empties the name index (last
// manager only).
void ClearRegisteredDataTypes();
// Whether destroying object takes source along (fallback: the recursive
// switch of the destruction).
bool OwnsSourceObject(const FbxManager* manager, const FbxObject* object, const FbxObject* source, bool fallback);
int CountNodeDestinations(const FbxObject* object);
// Class records, their default pages and the instance lists of those pages
// are shared by every manager, and loaders run managers on several threads:
// building and tearing down an object's page against its class defaults is
// done under this lock.
std::recursive_mutex& ClassDefaultsMutex();
// Releases the XML library's global state; nothing in this system calls it.
void ReleaseLibraryGlobals();

} // namespace didido
