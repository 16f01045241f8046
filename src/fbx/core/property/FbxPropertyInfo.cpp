// Shared property definitions and connection holders.
#include <new>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/core/base/FbxStringList.h"
#include "fbx/core/object/FbxObject.h"
#include "fbx/core/property/FbxPropertyPage.h"
#include "fbx/scene/core/FbxNamePool.h"
#include "fbx/scene/core/FbxTypes.h"

namespace didido {

FbxPropertyInfo* FbxPropertyInfo::Create(const char* name, int type)
{
    auto* info = new (FbxMalloc(sizeof(FbxPropertyInfo))) FbxPropertyInfo;
    info->mName = FbxNamePool::Intern(name ? name : "");
    info->mType = type;
    return info;
}

FbxPropertyInfo* FbxPropertyInfo::CreateWithTypePage(const char* name, FbxPropertyPage* typePage)
{
    FbxPropertyInfo* info = Create(name, 0);
    info->mTypePage = typePage;
    return info;
}

FbxPropertyInfo* FbxPropertyInfo::CloneNameAndType() const
{
    FbxPropertyInfo* info = Create(mName, mType);
    info->mTypePage = mTypePage;
    return info;
}

FbxPropertyInfo::~FbxPropertyInfo()
{
    const int type = GetType();
    for (void*& limit : mLimits) {
        FbxTypeDeallocate(type, limit);
        limit = nullptr;
    }
    if (mEnumList) {
        mEnumList->~FbxStringList();
        FbxFree(mEnumList);
    }
}

void FbxPropertyInfo::DecRef()
{
    if (--mRefCount <= 0) {
        this->~FbxPropertyInfo();
        FbxFree(this);
    }
}

void FbxPropertyInfo::SetLabel(const char* label) { mLabel = FbxNamePool::Intern(label); }

int FbxPropertyInfo::GetType() const
{
    if (mTypePage) {
        const FbxPropertyInfo* root = mTypePage->GetInfo(0);
        return root ? root->GetType() : 0;
    }
    return mType;
}

bool FbxPropertyInfo::GetLimit(int index, void* out, int outType) const
{
    return index >= 0 && index < 4 && mLimits[index] && FbxTypeCopy(out, outType, mLimits[index], GetType());
}

bool FbxPropertyInfo::SetLimit(int index, const void* in, int inType)
{
    if (index < 0 || index >= 4)
        return false;
    const int type = GetType();
    if (!mLimits[index]) {
        mLimits[index] = FbxTypeAllocate(type);
        if (!mLimits[index])
            return false;
    }
    return FbxTypeCopy(mLimits[index], type, in, inType);
}

FbxStringList* FbxPropertyInfo::GetOrCreateEnumList()
{
    if (!mEnumList)
        mEnumList = new (FbxMalloc(sizeof(FbxStringList))) FbxStringList;
    return mEnumList;
}

FbxPropertyConnectionHolder::FbxPropertyConnectionHolder(FbxPropertyPage* page, int id)
    : mHub(this), mPage(page), mId(id)
{
}

FbxPropertyConnectionHolder::~FbxPropertyConnectionHolder()
{
    // While everything is torn down the other ends go away as well: drop
    // the lists without touching them.
    if (FbxObject::GetWipeMode())
        mHub.WipeConnections();
}

FbxPropertyConnectionHolder* FbxPropertyConnectionHolder::Create(FbxPropertyPage* page, int id)
{
    return new (FbxMalloc(sizeof(FbxPropertyConnectionHolder))) FbxPropertyConnectionHolder(page, id);
}

void FbxPropertyConnectionHolder::DecRef()
{
    if (--mRefCount <= 0) {
        this->~FbxPropertyConnectionHolder();
        FbxFree(this);
    }
}

FbxPropertyConnectionHolder* FbxPropertyConnectionHolder::FromHub(const FbxConnectionHub* hub)
{
    return hub ? static_cast<FbxPropertyConnectionHolder*>(hub->GetOwner()) : nullptr;
}

} // namespace didido
