#pragma once

#include "fbx/core/base/FbxString.h"
#include "fbx/core/object/FbxClassId.h"
#include "fbx/core/property/FbxPropertyHandle.h"

namespace didido {

// The record behind a class identifier.
struct FbxClassIdInfo {
    FbxString mName;
    FbxClassIdInfo* mParent = nullptr;
    FbxObjectCreateProc mCreate = nullptr;
    FbxString mFileTypeName;
    FbxString mFileSubTypeName;
    FbxString mObjectNamePrefix;
    FbxPropertyHandle mClassRootProperty;
    int mInstanceCount = 0;
};

} // namespace didido
