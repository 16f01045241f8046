#pragma once

namespace didido {

class FbxManager;
class FbxObject;
class FbxPropertyHandle;
struct FbxClassIdInfo;

using FbxObjectCreateProc = FbxObject* (*)(FbxManager& manager, const char* name, const FbxObject* from);

// Handle naming a registered class: name, parent, create routine, file type
// and sub-type names, object name prefix, class root property and live
// instance count. A null record is the invalid identifier; identifiers are
// compared by record.
class FbxClassId {
public:
    FbxClassId() = default;
    explicit FbxClassId(FbxClassIdInfo* record) : mInfo(record) {}
    static FbxClassId FromRecord(FbxClassIdInfo* record) { return FbxClassId(record); }
    static FbxClassId CreateClassRecord(const char* name, const FbxClassId& parent, FbxObjectCreateProc create,
                                        const char* fileTypeName, const char* fileSubTypeName);
    void Destroy();

    bool IsValid() const { return mInfo != nullptr; }
    FbxClassIdInfo* GetClassIdInfo() const { return mInfo; }
    const char* GetName() const;
    FbxClassId GetParent() const;
    FbxObject* Create(FbxManager& manager, const char* name, const FbxObject* from) const;
    bool SetCreateRoutine(FbxObjectCreateProc create);
    // True when this class is the other class or derives from it.
    bool Is(const FbxClassId& other) const;
    bool Equals(const FbxClassId& other) const { return mInfo == other.mInfo; }
    bool NotEquals(const FbxClassId& other) const { return mInfo != other.mInfo; }
    bool operator==(const FbxClassId& other) const { return mInfo == other.mInfo; }
    bool operator!=(const FbxClassId& other) const { return mInfo != other.mInfo; }

    const char* GetFileTypeName(bool askParent = false) const;
    const char* GetFileSubTypeName() const;
    bool SetFileTypeName(const char* name);
    bool SetFileSubTypeName(const char* name);
    void SetObjectNamePrefix(const char* prefix);
    const char* GetObjectNamePrefix() const;
    // Null for the invalid identifier.
    FbxPropertyHandle* GetClassRootProperty() const;
    int IncreaseInstanceCount();
    int DecreaseInstanceCount();
    int GetInstanceCount() const;

private:
    FbxClassIdInfo* mInfo = nullptr;
};

} // namespace didido
