#include "fbx/core/property/FbxCriteria.h"

#include <map>
#include <mutex>
#include <utility>

#include "fbx/core/object/FbxObject.h"
#include "fbx/core/property/FbxPropertyHandle.h"
#include "fbx/core/property/FbxPropertyPage.h"

namespace didido {
namespace {

// The cache and every predicate's count are shared by all managers, which
// may live on several loader threads: one lock guards them.
std::recursive_mutex& CacheMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

class AndOrPredicate final : public FbxCriteriaPredicate {
public:
    AndOrPredicate(FbxCriteriaPredicate* left, FbxCriteriaPredicate* right, bool isOr)
        : mLeft(left), mRight(right), mOr(isOr)
    {
        mLeft->IncRef();
        mRight->IncRef();
    }
    ~AndOrPredicate() override
    {
        mLeft->DecRef();
        mRight->DecRef();
    }
    int GetKind() const override { return eAndOr; }
    bool Evaluate(const FbxPropertyHandle& candidate) const override
    {
        const bool left = mLeft->Evaluate(candidate);
        return mOr ? (left || mRight->Evaluate(candidate)) : (left && mRight->Evaluate(candidate));
    }
    bool Equals(const FbxCriteriaPredicate& other) const override
    {
        const auto* same = dynamic_cast<const AndOrPredicate*>(&other);
        return same && same->mOr == mOr && mLeft->Equals(*same->mLeft) && mRight->Equals(*same->mRight);
    }

private:
    FbxCriteriaPredicate* mLeft;
    FbxCriteriaPredicate* mRight;
    bool mOr;
};

class NotPredicate final : public FbxCriteriaPredicate {
public:
    explicit NotPredicate(FbxCriteriaPredicate* operand) : mOperand(operand) { mOperand->IncRef(); }
    ~NotPredicate() override { mOperand->DecRef(); }
    int GetKind() const override { return eNot; }
    bool Evaluate(const FbxPropertyHandle& candidate) const override { return !mOperand->Evaluate(candidate); }
    bool Equals(const FbxCriteriaPredicate& other) const override
    {
        const auto* same = dynamic_cast<const NotPredicate*>(&other);
        return same && mOperand->Equals(*same->mOperand);
    }

private:
    FbxCriteriaPredicate* mOperand;
};

class ObjectTypePredicate final : public FbxCriteriaPredicate {
public:
    ObjectTypePredicate(const FbxClassId& classId, bool strict) : mClassId(classId), mStrict(strict) {}
    int GetKind() const override { return mStrict ? eObjectTypeStrict : eObjectType; }
    bool Evaluate(const FbxPropertyHandle& candidate) const override
    {
        if (!candidate.GetPage() || candidate.GetId() != 0)
            return false;
        const FbxObject* object = candidate.GetFbxObject();
        if (!object)
            return false;
        const FbxClassId runtime = object->GetRuntimeClassId();
        return mStrict ? runtime == mClassId : runtime.Is(mClassId);
    }
    bool Equals(const FbxCriteriaPredicate& other) const override
    {
        const auto* same = dynamic_cast<const ObjectTypePredicate*>(&other);
        return same && same->mStrict == mStrict && same->mClassId == mClassId;
    }

private:
    FbxClassId mClassId;
    bool mStrict;
};

class IsPropertyPredicate final : public FbxCriteriaPredicate {
public:
    int GetKind() const override { return eIsProperty; }
    bool Evaluate(const FbxPropertyHandle& candidate) const override
    {
        return !candidate.GetPage() || candidate.GetId() != 0;
    }
    bool Equals(const FbxCriteriaPredicate& other) const override { return other.GetKind() == eIsProperty; }
};

struct Cache {
    std::map<FbxClassIdInfo*, FbxCriteriaPredicate*> objectTypes;
    std::map<FbxClassIdInfo*, FbxCriteriaPredicate*> strictObjectTypes;
    FbxCriteriaPredicate* isProperty = nullptr;
    std::map<std::pair<FbxCriteriaPredicate*, FbxCriteriaPredicate*>, FbxCriteriaPredicate*> ands;
    std::map<std::pair<FbxCriteriaPredicate*, FbxCriteriaPredicate*>, FbxCriteriaPredicate*> ors;
    std::map<FbxCriteriaPredicate*, FbxCriteriaPredicate*> nots;

    ~Cache()
    {
        for (auto& [key, predicate] : ands)
            predicate->DecRef();
        for (auto& [key, predicate] : ors)
            predicate->DecRef();
        for (auto& [key, predicate] : nots)
            predicate->DecRef();
        if (isProperty)
            isProperty->DecRef();
        for (auto& [key, predicate] : strictObjectTypes)
            predicate->DecRef();
        for (auto& [key, predicate] : objectTypes)
            predicate->DecRef();
    }
};

Cache* gCache = nullptr;

Cache& GetCache()
{
    if (!gCache)
        gCache = new Cache;
    return *gCache;
}

// Stores a new predicate (the cache keeps the creator's reference) and
// hands one more reference to the caller.
template <typename Map, typename Key, typename Make>
FbxCriteriaPredicate* Lookup(Map& map, const Key& key, Make make)
{
    auto found = map.find(key);
    if (found == map.end())
        found = map.emplace(key, make()).first;
    found->second->IncRef();
    return found->second;
}

} // namespace

void FbxCriteriaPredicate::IncRef()
{
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    ++mRefCount;
}

void FbxCriteriaPredicate::DecRef()
{
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    if (--mRefCount == 0)
        delete this;
}

FbxConnectionFilter* FbxCriteriaPredicate::Ref()
{
    IncRef();
    return this;
}

void FbxCriteriaPredicate::Unref() { DecRef(); }

bool FbxCriteriaPredicate::IsValid(const FbxConnectionHub* hub) const
{
    const FbxPropertyConnectionHolder* holder = FbxPropertyConnectionHolder::FromHub(hub);
    return holder && Evaluate(FbxPropertyHandle(holder->GetPage(), holder->GetId()));
}

bool FbxCriteriaPredicate::IsValidConnection(const FbxConnectionHub* hub, int) const { return IsValid(hub); }

bool FbxCriteriaPredicate::IsEqual(const FbxConnectionFilter* other) const
{
    const auto* predicate = dynamic_cast<const FbxCriteriaPredicate*>(other);
    return predicate && predicate->GetKind() == GetKind() && Equals(*predicate);
}

FbxCriteria::FbxCriteria(const FbxCriteria& other) : mPredicate(other.mPredicate)
{
    if (mPredicate)
        mPredicate->IncRef();
}

FbxCriteria& FbxCriteria::operator=(const FbxCriteria& other)
{
    if (mPredicate != other.mPredicate) {
        if (other.mPredicate)
            other.mPredicate->IncRef();
        if (mPredicate)
            mPredicate->DecRef();
        mPredicate = other.mPredicate;
    }
    return *this;
}

FbxCriteria::~FbxCriteria()
{
    if (mPredicate)
        mPredicate->DecRef();
}

FbxCriteria FbxCriteria::ObjectType(const FbxClassId& classId)
{
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    return FbxCriteria(Lookup(GetCache().objectTypes, classId.GetClassIdInfo(),
                              [&] { return new ObjectTypePredicate(classId, false); }));
}

FbxCriteria FbxCriteria::ObjectTypeStrict(const FbxClassId& classId)
{
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    return FbxCriteria(Lookup(GetCache().strictObjectTypes, classId.GetClassIdInfo(),
                              [&] { return new ObjectTypePredicate(classId, true); }));
}

FbxCriteria FbxCriteria::IsProperty()
{
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    Cache& cache = GetCache();
    if (!cache.isProperty)
        cache.isProperty = new IsPropertyPredicate;
    cache.isProperty->IncRef();
    return FbxCriteria(cache.isProperty);
}

FbxCriteria FbxCriteria::operator&&(const FbxCriteria& other) const
{
    if (!mPredicate || !other.mPredicate)
        return mPredicate ? *this : other;
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    return FbxCriteria(Lookup(GetCache().ands, std::make_pair(mPredicate, other.mPredicate),
                              [&] { return new AndOrPredicate(mPredicate, other.mPredicate, false); }));
}

FbxCriteria FbxCriteria::operator||(const FbxCriteria& other) const
{
    if (!mPredicate || !other.mPredicate)
        return mPredicate ? *this : other;
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    return FbxCriteria(Lookup(GetCache().ors, std::make_pair(mPredicate, other.mPredicate),
                              [&] { return new AndOrPredicate(mPredicate, other.mPredicate, true); }));
}

FbxCriteria FbxCriteria::operator!() const
{
    if (!mPredicate)
        return *this;
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    return FbxCriteria(Lookup(GetCache().nots, mPredicate, [&] { return new NotPredicate(mPredicate); }));
}

void FbxCriteria::FreeGlobalCache()
{
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    delete gCache;
    gCache = nullptr;
}

} // namespace didido
