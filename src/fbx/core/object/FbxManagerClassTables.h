#pragma once

#include <mutex>

#include "fbx/core/object/FbxClassIdSet.h"
#include "fbx/core/object/FbxManager.h"

namespace didido {

// The private class record of a manager.
struct FbxManager::ClassTables {
    FbxClassIdSet fileTypes{FbxClassIdSet::eByFileType};
};

// Lock of the process-wide class tables.
std::recursive_mutex& ClassTableMutex();
// Enters every registered class that has a file type name, in registration
// order, into a manager's file-type table.
void FillFileTypeTable(FbxClassIdSet& fileTypes);

} // namespace didido
