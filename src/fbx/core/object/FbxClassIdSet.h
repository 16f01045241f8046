#pragma once

#include <map>
#include <utility>

#include "fbx/core/base/FbxString.h"

namespace didido {

struct FbxClassIdInfo;

// Ordered set of class records: keyed by class name (the class-name table)
// or by (file type name, sub type name) (a manager's file-type table). The
// first record inserted under a key stays.
class FbxClassIdSet {
public:
    enum EKey { eByName, eByFileType };
    explicit FbxClassIdSet(EKey key) : mKeyKind(key) {}

    FbxClassIdInfo* Find(const FbxClassIdInfo* record) const;
    FbxClassIdInfo* FindByName(const char* name) const;
    FbxClassIdInfo* FindByFileType(const char* fileType, const char* fileSubType) const;
    // The record under the key and whether the given one was inserted.
    std::pair<FbxClassIdInfo*, bool> Insert(FbxClassIdInfo* record);
    bool Remove(const FbxClassIdInfo* record);
    void Clear() { mRecords.clear(); }
    int GetCount() const { return int(mRecords.size()); }
    // Records in key order; null after the last.
    FbxClassIdInfo* GetFirst() const;
    FbxClassIdInfo* GetNext(const FbxClassIdInfo* record) const;

private:
    using Key = std::pair<FbxString, FbxString>;
    Key KeyOf(const FbxClassIdInfo* record) const;
    EKey mKeyKind;
    std::map<Key, FbxClassIdInfo*> mRecords;
};

} // namespace didido
