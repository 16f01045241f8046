#pragma once

#include "fbx/core/object/FbxClassId.h"
#include "fbx/scene/core/FbxConnectionFilter.h"

namespace didido {

class FbxPropertyHandle;

// Shared, reference-counted predicate on connection ends. It is its own
// filter view: connection hubs receive it as their filter.
class FbxCriteriaPredicate : public FbxConnectionFilter {
public:
    enum EKind {
        eBase = 0x14000000,
        eAndOr = 0x14000001,
        eNot = 0x14000002,
        eObjectType = 0x14000003,
        eObjectTypeStrict = 0x14000004,
        eIsProperty = 0x14000005,
    };

    virtual int GetKind() const = 0;
    virtual bool Evaluate(const FbxPropertyHandle& candidate) const = 0;
    virtual bool Equals(const FbxCriteriaPredicate& other) const = 0;

    void IncRef();
    void DecRef();
    int GetRefCount() const { return mRefCount; }

    FbxConnectionFilter* Ref() override;
    void Unref() override;
    int GetUniqueId() const override { return GetKind(); }
    bool IsValid(const FbxConnectionHub* hub) const override;
    bool IsValidConnection(const FbxConnectionHub* hub, int type) const override;
    bool IsEqual(const FbxConnectionFilter* other) const override;

protected:
    FbxCriteriaPredicate() = default;

private:
    int mRefCount = 1;
};

// Handle on a shared predicate. The factories hand out one cached predicate
// per class id or operand pair; the cache is process-wide and guarded.
class FbxCriteria {
public:
    FbxCriteria() = default;
    FbxCriteria(const FbxCriteria& other);
    FbxCriteria& operator=(const FbxCriteria& other);
    ~FbxCriteria();

    static FbxCriteria ObjectType(const FbxClassId& classId);
    static FbxCriteria ObjectTypeStrict(const FbxClassId& classId);
    static FbxCriteria IsProperty();
    FbxCriteria operator&&(const FbxCriteria& other) const;
    FbxCriteria operator||(const FbxCriteria& other) const;
    FbxCriteria operator!() const;

    FbxCriteriaPredicate* GetQuery() const { return mPredicate; }
    bool IsValid() const { return mPredicate != nullptr; }
    // Destroys the process-wide cache; live handles keep their predicates.
    static void FreeGlobalCache();

private:
    explicit FbxCriteria(FbxCriteriaPredicate* predicate) : mPredicate(predicate) {}
    FbxCriteriaPredicate* mPredicate = nullptr;
};

} // namespace didido
