#include "fbx/core/property/FbxPropertyHandle.h"

#include "fbx/core/base/FbxStringList.h"
#include "fbx/core/object/FbxObject.h"
#include "fbx/core/property/FbxPropertyPage.h"
#include "fbx/scene/core/FbxTypes.h"

namespace didido {
namespace {

const char* NameOrEmpty(const char* text) { return text ? text : ""; }

bool IsEnumType(int type) { return type == eFbxEnum || type == eFbxEnumM; }

} // namespace

bool FbxPropertyHandle::Less(const FbxPropertyHandle& other) const
{
    return mPage != other.mPage ? mPage < other.mPage : mId < other.mId;
}

bool FbxPropertyHandle::Greater(const FbxPropertyHandle& other) const { return other.Less(*this); }

FbxPropertyHandle FbxPropertyHandle::Create() { return FbxPropertyHandle(FbxPropertyPage::CreateRoot(), 0); }

FbxPropertyHandle FbxPropertyHandle::CreateInstance(const FbxPropertyHandle& parent)
{
    if (!parent.IsValid())
        return FbxPropertyHandle();
    return FbxPropertyHandle(FbxPropertyPage::CreateInstance(parent.mPage), 0);
}

FbxPropertyHandle FbxPropertyHandle::CreateWithType(const char* name, int type)
{
    return FbxPropertyHandle(FbxPropertyPage::CreateRootWithType(name, type), 0);
}

FbxPropertyHandle FbxPropertyHandle::CreateWithTypePage(const char* name, const FbxPropertyHandle& typeInfo)
{
    if (!typeInfo.IsValid())
        return CreateWithType(name, eFbxUndefined);
    return FbxPropertyHandle(FbxPropertyPage::CreateRootWithTypePage(name, typeInfo.mPage), 0);
}

bool FbxPropertyHandle::Destroy()
{
    if (!IsValid())
        return false;
    bool destroyed = true;
    if (mId == 0)
        FbxPropertyPage::Destroy(mPage);
    else
        destroyed = mPage->DestroyProperty(mId);
    mPage = nullptr;
    mId = -1;
    return destroyed;
}

void FbxPropertyHandle::SetFbxObject(FbxObject* object)
{
    if (mPage)
        mPage->SetObject(object);
}

FbxObject* FbxPropertyHandle::GetFbxObject() const { return mPage ? mPage->GetObject() : nullptr; }

bool FbxPropertyHandle::HasInstanceSource() const
{
    return mPage && mPage->GetInstanceParent() && mPage->GetInstanceParent()->GetObject();
}

FbxObject* FbxPropertyHandle::GetInstanceSource() const
{
    return HasInstanceSource() ? mPage->GetInstanceParent()->GetObject() : nullptr;
}

bool FbxPropertyHandle::HasInstances() const { return GetInstanceCount() > 0; }
int FbxPropertyHandle::GetInstanceCount() const { return mPage ? mPage->GetInstanceCount() : 0; }
FbxObject* FbxPropertyHandle::GetInstance(int index) const { return mPage ? mPage->GetInstance(index)->GetObject() : nullptr; }

bool FbxPropertyHandle::PushPropertiesToParentInstance()
{
    return IsValid() && mId == 0 && mPage->PushPropertiesToParentInstance();
}

const char* FbxPropertyHandle::GetName() const
{
    const FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    return info ? NameOrEmpty(info->GetName()) : "";
}

const char* FbxPropertyHandle::GetLabel() const
{
    const FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    return info ? NameOrEmpty(info->GetLabel()) : "";
}

bool FbxPropertyHandle::SetLabel(const char* label)
{
    FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    if (!info)
        return false;
    info->SetLabel(label);
    return true;
}

int FbxPropertyHandle::GetType() const
{
    const FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    return info ? info->GetType() : 0;
}

FbxPropertyHandle FbxPropertyHandle::GetTypeInfo() const
{
    const FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    return info && info->GetTypePage() ? FbxPropertyHandle(info->GetTypePage(), 0) : FbxPropertyHandle();
}

int FbxPropertyHandle::GetUserTag() const
{
    const FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    return info ? info->GetUserTag() : 0;
}

bool FbxPropertyHandle::SetUserTag(int tag)
{
    FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    if (!info)
        return false;
    info->SetUserTag(tag);
    return true;
}

void* FbxPropertyHandle::GetUserDataPtr() const
{
    const FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    return info ? info->GetUserData() : nullptr;
}

bool FbxPropertyHandle::SetUserDataPtr(void* data)
{
    FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    if (!info)
        return false;
    info->SetUserData(data);
    return true;
}

bool FbxPropertyHandle::HasLimit(int index) const
{
    const FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    return info && index >= 0 && index < 4 && info->HasLimit(index);
}

bool FbxPropertyHandle::GetLimit(int index, void* out, int outType) const
{
    const FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    return info && info->GetLimit(index, out, outType);
}

bool FbxPropertyHandle::SetLimit(int index, const void* in, int inType)
{
    FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    return info && info->SetLimit(index, in, inType);
}

int FbxPropertyHandle::AddEnumValue(const char* text)
{
    FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    if (!info || !IsEnumType(info->GetType()))
        return -1;
    FbxStringList* names = info->GetOrCreateEnumList();
    if (info->GetType() == eFbxEnum && names->Find(text) >= 0)
        return -1;
    return names->Add(text);
}

void FbxPropertyHandle::InsertEnumValue(int index, const char* text)
{
    FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    if (!info || !IsEnumType(info->GetType()) || index < 0)
        return;
    FbxStringList* names = info->GetOrCreateEnumList();
    if (info->GetType() == eFbxEnum && names->Find(text) >= 0)
        return;
    names->InsertAt(index, text);
}

void FbxPropertyHandle::SetEnumValue(int index, const char* text)
{
    FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    if (!info || !IsEnumType(info->GetType()))
        return;
    FbxStringList* names = info->GetOrCreateEnumList();
    if (info->GetType() == eFbxEnum && names->Find(text) >= 0)
        return;
    names->SetStringAt(index, text);
}

void FbxPropertyHandle::RemoveEnumValue(int index)
{
    FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    if (info && IsEnumType(info->GetType()) && info->GetEnumList())
        info->GetEnumList()->RemoveAt(index);
}

int FbxPropertyHandle::GetEnumCount() const
{
    const FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    return info && IsEnumType(info->GetType()) && info->GetEnumList() ? info->GetEnumList()->GetCount() : 0;
}

const char* FbxPropertyHandle::GetEnumValue(int index) const
{
    const FbxPropertyInfo* info = IsValid() ? mPage->GetInfo(mId) : nullptr;
    if (!info)
        return "";
    if (!IsEnumType(info->GetType()) || !info->GetEnumList())
        return nullptr;
    return info->GetEnumList()->GetStringAt(index);
}

FbxPropertyHandle FbxPropertyHandle::Add(const char* name, const FbxPropertyHandle& typeInfo)
{
    if (!IsValid())
        return FbxPropertyHandle();
    if (!typeInfo.IsValid())
        return FbxPropertyHandle(mPage, mPage->Add(mId, name, eFbxUndefined));
    return FbxPropertyHandle(mPage, mPage->AddWithTypePage(mId, name, typeInfo.mPage));
}

FbxPropertyHandle FbxPropertyHandle::AddWithType(const char* name, int type)
{
    return IsValid() ? FbxPropertyHandle(mPage, mPage->Add(mId, name, type)) : FbxPropertyHandle();
}

FbxPropertyHandle FbxPropertyHandle::GetParent() const
{
    return IsValid() ? FbxPropertyHandle(mPage, mPage->GetParent(mId)) : FbxPropertyHandle();
}

FbxPropertyHandle FbxPropertyHandle::GetChild() const
{
    return IsValid() ? FbxPropertyHandle(mPage, mPage->GetChild(mId)) : FbxPropertyHandle();
}

FbxPropertyHandle FbxPropertyHandle::GetSibling() const
{
    return IsValid() ? FbxPropertyHandle(mPage, mPage->GetSibling(mId)) : FbxPropertyHandle();
}

FbxPropertyHandle FbxPropertyHandle::GetFirstDescendent() const
{
    return IsValid() ? FbxPropertyHandle(mPage, mPage->GetFirstDescendent(mId)) : FbxPropertyHandle();
}

FbxPropertyHandle FbxPropertyHandle::GetNextDescendent(const FbxPropertyHandle& current) const
{
    if (!IsValid() || current.mPage != mPage)
        return FbxPropertyHandle();
    return FbxPropertyHandle(mPage, mPage->GetNextDescendent(mId, current.mId));
}

bool FbxPropertyHandle::IsChildOf(const FbxPropertyHandle& other) const
{
    return IsValid() && other.mPage == mPage && mPage->IsChildOf(mId, other.mId);
}

bool FbxPropertyHandle::IsDescendentOf(const FbxPropertyHandle& other) const
{
    return IsValid() && other.mPage == mPage && mPage->IsDescendentOf(mId, other.mId);
}

FbxPropertyHandle FbxPropertyHandle::Find(const char* name, bool caseSensitive) const
{
    return IsValid() ? FbxPropertyHandle(mPage, mPage->Find(mId, name, nullptr, caseSensitive)) : FbxPropertyHandle();
}

FbxPropertyHandle FbxPropertyHandle::FindOfType(const char* name, const FbxPropertyHandle& typeInfo,
                                                bool caseSensitive) const
{
    if (!IsValid())
        return FbxPropertyHandle();
    return FbxPropertyHandle(mPage, mPage->Find(mId, name, typeInfo.mPage, caseSensitive));
}

FbxPropertyHandle FbxPropertyHandle::FindHierarchical(const char* path, const char* separators,
                                                      bool caseSensitive) const
{
    if (!IsValid())
        return FbxPropertyHandle();
    return FbxPropertyHandle(mPage, mPage->FindHierarchical(mId, path, nullptr, caseSensitive, separators));
}

FbxPropertyHandle FbxPropertyHandle::FindHierarchicalOfType(const char* path, const FbxPropertyHandle& typeInfo,
                                                            const char* separators, bool caseSensitive) const
{
    if (!IsValid())
        return FbxPropertyHandle();
    return FbxPropertyHandle(mPage, mPage->FindHierarchical(mId, path, typeInfo.mPage, caseSensitive, separators));
}

void FbxPropertyHandle::BeginNameLookup()
{
    if (mPage)
        mPage->BeginNameLookup();
}

void FbxPropertyHandle::EndNameLookup()
{
    if (mPage)
        mPage->EndNameLookup();
}

uint32_t FbxPropertyHandle::GetFlags() const { return IsValid() ? mPage->GetEffectiveFlags(mId) : 0; }

bool FbxPropertyHandle::ModifyFlags(uint32_t bits, bool value)
{
    return IsValid() && mPage->ModifyFlags(mId, bits, value);
}

int FbxPropertyHandle::GetFlagsInheritType(uint32_t bits, bool deep) const
{
    return IsValid() ? mPage->GetFlagsInheritType(mId, bits, deep) : 1;
}

bool FbxPropertyHandle::SetFlagsInheritType(uint32_t bits, int type)
{
    return IsValid() && mPage->SetFlagsInheritType(mId, bits, type);
}

bool FbxPropertyHandle::Get(void* out, int outType) const { return IsValid() && mPage->Get(mId, out, outType); }

bool FbxPropertyHandle::Set(const void* in, int inType, bool checkEquality)
{
    return IsValid() && mPage->Set(mId, in, inType, checkEquality);
}

bool FbxPropertyHandle::GetDefaultValue(void* out, int outType) const
{
    return IsValid() && mPage->GetDefaultValue(mId, out, outType);
}

bool FbxPropertyHandle::IsValueInherited(bool deep) const { return IsValid() && mPage->IsValueInherited(mId, deep); }
bool FbxPropertyHandle::SetValueInheritType(int type) { return IsValid() && mPage->SetValueInheritType(mId, type); }

bool FbxPropertyHandle::ConnectSrc(const FbxPropertyHandle& source, int type)
{
    return IsValid() && source.IsValid() && mPage->ConnectSrc(mId, source.mPage, source.mId, type);
}

int FbxPropertyHandle::GetSrcCount(FbxConnectionFilter* filter) const
{
    return IsValid() ? mPage->GetSrcCount(mId, filter) : 0;
}

FbxPropertyHandle FbxPropertyHandle::GetSrc(FbxConnectionFilter* filter, int index) const
{
    FbxPropertyHandle result;
    if (IsValid() && !mPage->GetSrc(mId, index, filter, &result.mPage, &result.mId))
        result = FbxPropertyHandle();
    return result;
}

bool FbxPropertyHandle::DisconnectSrc(const FbxPropertyHandle& source)
{
    return IsValid() && source.IsValid() && mPage->DisconnectSrc(mId, source.mPage, source.mId);
}

bool FbxPropertyHandle::IsConnectedSrc(const FbxPropertyHandle& source) const
{
    return IsValid() && source.IsValid() && mPage->IsConnectedSrc(mId, source.mPage, source.mId);
}

bool FbxPropertyHandle::ConnectDst(const FbxPropertyHandle& destination, int type)
{
    return IsValid() && destination.IsValid() && destination.mPage->ConnectSrc(destination.mId, mPage, mId, type);
}

int FbxPropertyHandle::GetDstCount(FbxConnectionFilter* filter) const
{
    return IsValid() ? mPage->GetDstCount(mId, filter) : 0;
}

FbxPropertyHandle FbxPropertyHandle::GetDst(FbxConnectionFilter* filter, int index) const
{
    FbxPropertyHandle result;
    if (IsValid() && !mPage->GetDst(mId, index, filter, &result.mPage, &result.mId))
        result = FbxPropertyHandle();
    return result;
}

bool FbxPropertyHandle::DisconnectDst(const FbxPropertyHandle& destination)
{
    return IsValid() && destination.IsValid() && destination.mPage->DisconnectSrc(destination.mId, mPage, mId);
}

bool FbxPropertyHandle::IsConnectedDst(const FbxPropertyHandle& destination) const
{
    return IsValid() && destination.IsValid() && destination.mPage->IsConnectedSrc(destination.mId, mPage, mId);
}

void FbxPropertyHandle::ClearConnectCache()
{
    if (IsValid())
        mPage->ClearConnectCache(mId);
}

void FbxPropertyHandle::WipeAllConnections()
{
    if (IsValid())
        mPage->WipeAllConnections(mId);
}

} // namespace didido
