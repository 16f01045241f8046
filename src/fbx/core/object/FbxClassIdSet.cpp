#include "fbx/core/object/FbxClassIdSet.h"

#include "fbx/core/object/FbxClassIdInfo.h"

namespace didido {

FbxClassIdSet::Key FbxClassIdSet::KeyOf(const FbxClassIdInfo* record) const
{
    if (mKeyKind == eByName)
        return Key(record->mName, FbxString());
    return Key(record->mFileTypeName, record->mFileSubTypeName);
}

FbxClassIdInfo* FbxClassIdSet::Find(const FbxClassIdInfo* record) const
{
    if (!record)
        return nullptr;
    const auto found = mRecords.find(KeyOf(record));
    return found == mRecords.end() ? nullptr : found->second;
}

FbxClassIdInfo* FbxClassIdSet::FindByName(const char* name) const
{
    const auto found = mRecords.find(Key(FbxString(name), FbxString()));
    return found == mRecords.end() ? nullptr : found->second;
}

FbxClassIdInfo* FbxClassIdSet::FindByFileType(const char* fileType, const char* fileSubType) const
{
    const auto found = mRecords.find(Key(FbxString(fileType), FbxString(fileSubType)));
    return found == mRecords.end() ? nullptr : found->second;
}

std::pair<FbxClassIdInfo*, bool> FbxClassIdSet::Insert(FbxClassIdInfo* record)
{
    const auto [position, inserted] = mRecords.emplace(KeyOf(record), record);
    return {position->second, inserted};
}

bool FbxClassIdSet::Remove(const FbxClassIdInfo* record)
{
    const auto found = mRecords.find(KeyOf(record));
    if (found == mRecords.end() || found->second != record)
        return false;
    mRecords.erase(found);
    return true;
}

FbxClassIdInfo* FbxClassIdSet::GetFirst() const { return mRecords.empty() ? nullptr : mRecords.begin()->second; }

FbxClassIdInfo* FbxClassIdSet::GetNext(const FbxClassIdInfo* record) const
{
    if (!record)
        return GetFirst();
    auto found = mRecords.find(KeyOf(record));
    if (found == mRecords.end() || found->second != record)
        return nullptr;
    ++found;
    return found == mRecords.end() ? nullptr : found->second;
}

} // namespace didido
