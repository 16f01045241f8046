#include "fbx/core/object/FbxClassId.h"

#include <new>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/core/object/FbxClassIdInfo.h"

namespace didido {

FbxClassId FbxClassId::CreateClassRecord(const char* name, const FbxClassId& parent, FbxObjectCreateProc create,
                                         const char* fileTypeName, const char* fileSubTypeName)
{
    auto* record = new (FbxMalloc(sizeof(FbxClassIdInfo))) FbxClassIdInfo;
    record->mName = name;
    record->mParent = parent.mInfo;
    record->mCreate = create;
    record->mFileTypeName = fileTypeName;
    record->mFileSubTypeName = fileSubTypeName;
    return FbxClassId(record);
}

void FbxClassId::Destroy()
{
    if (!mInfo)
        return;
    mInfo->~FbxClassIdInfo();
    FbxFree(mInfo);
    mInfo = nullptr;
}

const char* FbxClassId::GetName() const { return mInfo ? mInfo->mName.Buffer() : ""; }
FbxClassId FbxClassId::GetParent() const { return FbxClassId(mInfo ? mInfo->mParent : nullptr); }

FbxObject* FbxClassId::Create(FbxManager& manager, const char* name, const FbxObject* from) const
{
    return mInfo && mInfo->mCreate ? mInfo->mCreate(manager, name, from) : nullptr;
}

bool FbxClassId::SetCreateRoutine(FbxObjectCreateProc create)
{
    if (!mInfo)
        return false;
    mInfo->mCreate = create;
    return true;
}

bool FbxClassId::Is(const FbxClassId& other) const
{
    if (!mInfo || !other.mInfo)
        return false;
    for (const FbxClassIdInfo* record = mInfo; record; record = record->mParent)
        if (record == other.mInfo)
            return true;
    return false;
}

const char* FbxClassId::GetFileTypeName(bool askParent) const
{
    if (!mInfo)
        return "";
    if (!askParent || !mInfo->mFileTypeName.IsEmpty())
        return mInfo->mFileTypeName.Buffer();
    for (const FbxClassIdInfo* record = mInfo->mParent; record; record = record->mParent)
        if (!record->mFileTypeName.IsEmpty())
            return record->mFileTypeName.Buffer();
    return "";
}

const char* FbxClassId::GetFileSubTypeName() const { return mInfo ? mInfo->mFileSubTypeName.Buffer() : ""; }

bool FbxClassId::SetFileTypeName(const char* name)
{
    if (!mInfo)
        return false;
    mInfo->mFileTypeName = name;
    return true;
}

bool FbxClassId::SetFileSubTypeName(const char* name)
{
    if (!mInfo)
        return false;
    mInfo->mFileSubTypeName = name;
    return true;
}

void FbxClassId::SetObjectNamePrefix(const char* prefix)
{
    if (mInfo)
        mInfo->mObjectNamePrefix = prefix;
}

const char* FbxClassId::GetObjectNamePrefix() const
{
    if (!mInfo)
        return "";
    const FbxClassIdInfo* record = mInfo;
    while (record->mObjectNamePrefix.IsEmpty() && record->mParent)
        record = record->mParent;
    return record->mObjectNamePrefix.Buffer();
}

FbxPropertyHandle* FbxClassId::GetClassRootProperty() const { return mInfo ? &mInfo->mClassRootProperty : nullptr; }
int FbxClassId::IncreaseInstanceCount() { return mInfo ? ++mInfo->mInstanceCount : 0; }
int FbxClassId::DecreaseInstanceCount() { return mInfo ? --mInfo->mInstanceCount : 0; }
int FbxClassId::GetInstanceCount() const { return mInfo ? mInfo->mInstanceCount : 0; }

} // namespace didido
