#include "fbx/core/property/FbxProperty.h"

#include <cmath>
#include <cstring>

#include "fbx/core/math/FbxVector2.h"
#include "fbx/core/math/FbxVector3.h"
#include "fbx/core/math/FbxVector4.h"
#include "fbx/core/object/FbxObject.h"
#include "fbx/core/property/FbxConnectEvent.h"
#include "fbx/core/property/FbxCriteria.h"
#include "fbx/core/property/FbxDataType.h"
#include "fbx/scene/core/FbxBlob.h"
#include "fbx/scene/core/FbxDateTime.h"
#include "fbx/scene/core/FbxDistance.h"
#include "fbx/scene/core/FbxHalfFloat.h"
#include "fbx/scene/core/FbxMatrix4x4.h"
#include "fbx/scene/core/FbxPropertyFlags.h"
#include "fbx/scene/core/FbxTypes.h"

namespace didido {
namespace {

// The owner hears property events only once its creation has finished.
FbxObject* NotifiedOwner(const FbxPropertyHandle& handle)
{
    FbxObject* owner = handle.GetFbxObject();
    return owner && owner->GetObjectFlags(FbxObject::eInitialized) ? owner : nullptr;
}

int CompleteType(int type)
{
    if (!(type & 0x3))
        type |= 0x2;
    if (!(type & 0x1C))
        type |= 0x4;
    return type;
}

bool AskOwner(const FbxProperty& property, const FbxConnectEvent& event)
{
    FbxObject* owner = property.GetFbxObject();
    return !owner || owner->ConnectNotify(event);
}

bool Connect(FbxProperty& source, FbxProperty& destination, int type, int direction)
{
    if (!source.IsValid() || !destination.IsValid())
        return false;
    type = CompleteType(type);
    const FbxConnectEvent request(FbxConnectEvent::eConnectRequest, direction, source, destination);
    if (!AskOwner(source, request) || !AskOwner(destination, request))
        return false;
    const FbxConnectEvent before(FbxConnectEvent::eConnecting, direction, source, destination);
    AskOwner(source, before);
    AskOwner(destination, before);
    FbxPropertyHandle destinationHandle = destination.GetHandle();
    const bool connected = destinationHandle.ConnectSrc(source.GetHandle(), type);
    const FbxConnectEvent after(FbxConnectEvent::eConnected, direction, source, destination);
    AskOwner(source, after);
    AskOwner(destination, after);
    return connected;
}

bool Disconnect(FbxProperty& source, FbxProperty& destination, int direction)
{
    if (!source.IsValid() || !destination.IsValid())
        return false;
    const FbxConnectEvent request(FbxConnectEvent::eDisconnectRequest, direction, source, destination);
    if (!AskOwner(source, request) || !AskOwner(destination, request))
        return false;
    const FbxConnectEvent before(FbxConnectEvent::eDisconnecting, direction, source, destination);
    AskOwner(source, before);
    AskOwner(destination, before);
    FbxPropertyHandle destinationHandle = destination.GetHandle();
    const bool disconnected = destinationHandle.DisconnectSrc(source.GetHandle());
    const FbxConnectEvent after(FbxConnectEvent::eDisconnected, direction, source, destination);
    AskOwner(source, after);
    AskOwner(destination, after);
    return disconnected;
}

FbxCriteria ObjectCriteria() { return FbxCriteria::ObjectType(FbxObject::ClassId); }


} // namespace

// --- creation and destruction

FbxProperty FbxProperty::CreateChild(const FbxProperty& parent, const FbxDataType& type, const char* name,
                                     const char* label, bool checkForDuplicate, bool* wasFound)
{
    if (wasFound)
        *wasFound = false;
    if (!parent.IsValid())
        return FbxProperty();
    if (checkForDuplicate) {
        const FbxPropertyHandle existing = parent.mHandle.Find(name, true);
        if (existing.IsValid()) {
            if (wasFound)
                *wasFound = true;
            return FbxProperty(existing);
        }
    }
    FbxPropertyHandle parentHandle = parent.mHandle;
    FbxProperty child(parentHandle.Add(name, type.GetTypeInfoHandle()));
    if (label)
        child.mHandle.SetLabel(label);
    return child;
}

FbxProperty FbxProperty::CreateOnObject(FbxObject* object, const FbxDataType& type, const char* name,
                                        const char* label, bool checkForDuplicate, bool* wasFound)
{
    if (wasFound)
        *wasFound = false;
    return object ? CreateChild(object->RootProperty(), type, name, label, checkForDuplicate, wasFound) : FbxProperty();
}

FbxProperty FbxProperty::CreateChildLike(const FbxProperty& parent, const FbxProperty& model, bool checkForDuplicate)
{
    if (!parent.IsValid())
        return FbxProperty();
    const char* name = model.mHandle.GetName();
    if (checkForDuplicate) {
        const FbxPropertyHandle existing = parent.mHandle.Find(name, true);
        if (existing.IsValid())
            return FbxProperty(existing);
    }
    FbxProperty child = CreateChild(parent, model.GetPropertyDataType(), name, nullptr, false);
    child.mHandle.SetLabel("");
    child.mHandle.SetLabel(model.mHandle.GetLabel());
    if (child.SupportsLimits()) {
        if (model.HasMinLimit())
            child.SetMinLimit(model.GetMinLimit());
        if (model.HasMaxLimit())
            child.SetMaxLimit(model.GetMaxLimit());
    }
    const uint32_t copied[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x40, 0x20};
    for (uint32_t bit : copied)
        child.ModifyFlag(bit, model.GetFlag(bit));
    for (int i = 0; i < model.GetEnumCount(); ++i)
        child.AddEnumValue(model.GetEnumValue(i));
    return child;
}

FbxProperty FbxProperty::CreateOnObjectLike(FbxObject* object, const FbxProperty& model, bool checkForDuplicate)
{
    return object ? CreateChildLike(object->RootProperty(), model, checkForDuplicate) : FbxProperty();
}

bool FbxProperty::Destroy()
{
    DisconnectAllSrc();
    DisconnectAllDst();
    return mHandle.Destroy();
}

void FbxProperty::DestroyRecursively()
{
    if (!IsValid())
        return;
    DestroyChildren();
    Destroy();
}

void FbxProperty::DestroyChildren()
{
    if (!IsValid())
        return;
    for (FbxProperty child = GetChild(); child.IsValid(); child = GetChild()) {
        child.DestroyChildren();
        child.Destroy();
    }
}

// --- description

FbxDataType FbxProperty::GetPropertyDataType() const { return FbxDataType(mHandle.GetTypeInfo()); }

FbxString FbxProperty::GetName() const { return FbxString(GetNameAsCStr()); }

const char* FbxProperty::GetNameAsCStr() const
{
    if (mHandle.GetId() == 0 && mHandle.GetFbxObject())
        return mHandle.GetFbxObject()->GetName();
    return mHandle.GetName();
}

FbxString FbxProperty::GetHierarchicalName() const
{
    FbxString name = GetName();
    for (FbxProperty parent = GetParent(); parent.IsValid() && parent.mHandle.GetId() != 0;
         parent = parent.GetParent())
        name = parent.GetName().ConcatChar('|').Append(name);
    return name;
}

FbxString FbxProperty::GetLabel(bool returnNameIfEmpty) const
{
    const char* label = mHandle.GetLabel();
    if (returnNameIfEmpty && (!label || !*label))
        return GetName();
    return FbxString(label);
}

void FbxProperty::SetLabel(const FbxString& label) { mHandle.SetLabel(label.Buffer()); }
FbxObject* FbxProperty::GetFbxObject() const { return mHandle.GetFbxObject(); }
void FbxProperty::SetUserTag(int tag) { mHandle.SetUserTag(tag); }
int FbxProperty::GetUserTag() const { return mHandle.GetUserTag(); }
void FbxProperty::SetUserDataPtr(void* data) { mHandle.SetUserDataPtr(data); }
void* FbxProperty::GetUserDataPtr() const { return mHandle.GetUserDataPtr(); }

// --- flags and inheritance

bool FbxProperty::ModifyFlag(uint32_t flags, bool value) { return mHandle.ModifyFlags(flags, value); }
bool FbxProperty::GetFlag(uint32_t flags) const { return (mHandle.GetFlags() & flags) != 0; }
uint32_t FbxProperty::GetFlags() const { return mHandle.GetFlags(); }
int FbxProperty::GetFlagInheritType(uint32_t flags) const { return mHandle.GetFlagsInheritType(flags, false); }
bool FbxProperty::SetFlagInheritType(uint32_t flags, int type) { return mHandle.SetFlagsInheritType(flags, type); }
bool FbxProperty::ModifiedFlag(uint32_t flags) const { return mHandle.GetFlagsInheritType(flags, true) == 0; }
bool FbxProperty::IsValueInherited() const { return mHandle.IsValueInherited(false); }
bool FbxProperty::IsValueModified() const { return !mHandle.IsValueInherited(true); }
bool FbxProperty::SetValueInheritType(int type) { return mHandle.SetValueInheritType(type); }

bool FbxProperty::IsValueFromClassDefault() const
{
    if (!IsValid() || mHandle.IsValueInherited(true))
        return true;
    if (!mHandle.IsValueInherited(false))
        return false;
    const FbxObject* owner = GetFbxObject();
    if (!owner)
        return false;
    const FbxObject* source = owner->GetInstanceSource();
    if (!source)
        return true;
    const FbxProperty same = source->RootProperty().FindHierarchical(GetNameAsCStr(), true);
    return !same.IsValid() || same.IsValueFromClassDefault();
}

// --- limits and enumerations

bool FbxProperty::SupportsLimits() const
{
    const int type = mHandle.GetType();
    return !(type == eFbxDouble4 || type == eFbxDouble4x4 || (type >= eFbxString && type <= eFbxDateTime));
}

bool FbxProperty::SetMinLimit(double value) { return SupportsLimits() && mHandle.SetMin(&value, eFbxDouble); }
bool FbxProperty::SetMaxLimit(double value) { return SupportsLimits() && mHandle.SetMax(&value, eFbxDouble); }
bool FbxProperty::HasMinLimit() const { return mHandle.HasMin(); }
bool FbxProperty::HasMaxLimit() const { return mHandle.HasMax(); }

double FbxProperty::GetMinLimit() const
{
    double value = 0.0;
    mHandle.GetMin(&value, eFbxDouble);
    return value;
}

double FbxProperty::GetMaxLimit() const
{
    double value = 0.0;
    mHandle.GetMax(&value, eFbxDouble);
    return value;
}

bool FbxProperty::SetLimits(double minimum, double maximum)
{
    const bool low = SetMinLimit(minimum);
    const bool high = SetMaxLimit(maximum);
    return low && high;
}

int FbxProperty::AddEnumValue(const char* text) { return mHandle.AddEnumValue(text); }
void FbxProperty::InsertEnumValue(int index, const char* text) { mHandle.InsertEnumValue(index, text); }
void FbxProperty::SetEnumValue(int index, const char* text) { mHandle.SetEnumValue(index, text); }
void FbxProperty::RemoveEnumValue(int index) { mHandle.RemoveEnumValue(index); }
int FbxProperty::GetEnumCount() const { return mHandle.GetEnumCount(); }
const char* FbxProperty::GetEnumValue(int index) const { return mHandle.GetEnumValue(index); }

// --- values

bool FbxProperty::NotifyBeforeSet()
{
    FbxObject* owner = NotifiedOwner(mHandle);
    return !owner || owner->PropertyNotify(eBeforeSet, *this);
}

bool FbxProperty::NotifyAfterSet()
{
    FbxObject* owner = NotifiedOwner(mHandle);
    return !owner || owner->PropertyNotify(eAfterSet, *this);
}

bool FbxProperty::NotifyBeforeGet() const
{
    FbxObject* owner = NotifiedOwner(mHandle);
    FbxProperty self(*this);
    return !owner || owner->PropertyNotify(eBeforeGet, self);
}

bool FbxProperty::Set(const void* value, int type, bool checkEquality)
{
    if (!NotifyBeforeSet())
        return false;
    if (!mHandle.Set(value, type, checkEquality))
        return false;
    return NotifyAfterSet();
}

bool FbxProperty::Get(void* value, int type) const { return NotifyBeforeGet() && mHandle.Get(value, type); }

namespace {

template <typename T>
bool ReadTyped(const FbxProperty& property, T& value, int type)
{
    T read{};
    const bool ok = property.Get(&read, type);
    value = ok ? read : T{};
    return ok;
}

} // namespace

bool FbxProperty::GetTyped(int8_t& v) const { return ReadTyped(*this, v, eFbxChar); }
bool FbxProperty::GetTyped(uint8_t& v) const { return ReadTyped(*this, v, eFbxUChar); }
bool FbxProperty::GetTyped(int16_t& v) const { return ReadTyped(*this, v, eFbxShort); }
bool FbxProperty::GetTyped(uint16_t& v) const { return ReadTyped(*this, v, eFbxUShort); }
bool FbxProperty::GetTyped(uint32_t& v) const { return ReadTyped(*this, v, eFbxUInt); }
bool FbxProperty::GetTyped(int64_t& v) const { return ReadTyped(*this, v, eFbxLongLong); }
bool FbxProperty::GetTyped(uint64_t& v) const { return ReadTyped(*this, v, eFbxULongLong); }
bool FbxProperty::GetTyped(FbxHalfFloat& v) const { return ReadTyped(*this, v, eFbxHalfFloat); }
bool FbxProperty::GetTyped(bool& v) const { return ReadTyped(*this, v, eFbxBool); }
bool FbxProperty::GetTyped(int& v) const { return ReadTyped(*this, v, eFbxInt); }
bool FbxProperty::GetTyped(float& v) const { return ReadTyped(*this, v, eFbxFloat); }
bool FbxProperty::GetTyped(double& v) const { return ReadTyped(*this, v, eFbxDouble); }

bool FbxProperty::GetTyped(FbxVector2& v) const
{
    v = FbxVector2();
    return Get(&v, eFbxDouble2);
}

bool FbxProperty::GetTyped(FbxVector3& v) const
{
    v = FbxVector3();
    return Get(&v, eFbxDouble3);
}

bool FbxProperty::GetTyped(FbxVector4& v) const
{
    v = FbxVector4();
    return Get(&v, eFbxDouble4);
}

bool FbxProperty::GetTyped(FbxMatrix4x4& v) const
{
    static const double zeros[16] = {};
    v = FbxMatrix4x4::FromElements(zeros);
    return Get(&v, eFbxDouble4x4);
}

bool FbxProperty::GetTyped(FbxTime& v) const
{
    v = FbxTime();
    return Get(&v, eFbxTime);
}

bool FbxProperty::GetTyped(FbxBlob& v) const
{
    v = FbxBlob();
    return Get(&v, eFbxBlob);
}

bool FbxProperty::GetTyped(FbxDistance& v) const
{
    v = FbxDistance();
    return Get(&v, eFbxDistance);
}

bool FbxProperty::GetTyped(FbxDateTime& v) const
{
    v = FbxDateTime();
    return Get(&v, eFbxDateTime);
}

FbxString FbxProperty::GetStringValue() const
{
    FbxString text;
    if (!Get(&text, eFbxString))
        text.Clear();
    return text;
}

bool FbxProperty::GetBool() const
{
    bool value = false;
    GetTyped(value);
    return value;
}

int FbxProperty::GetInt() const
{
    int value = 0;
    GetTyped(value);
    return value;
}

double FbxProperty::GetDouble() const
{
    double value = 0.0;
    GetTyped(value);
    return value;
}

FbxVector3 FbxProperty::GetDouble3() const
{
    FbxVector3 value;
    GetTyped(value);
    return value;
}

FbxTime FbxProperty::GetTime() const
{
    FbxTime value;
    GetTyped(value);
    return value;
}

bool FbxProperty::SetTyped(int8_t v) { return Set(&v, eFbxChar); }
bool FbxProperty::SetTyped(uint8_t v) { return Set(&v, eFbxUChar); }
bool FbxProperty::SetTyped(int16_t v) { return Set(&v, eFbxShort); }
bool FbxProperty::SetTyped(uint16_t v) { return Set(&v, eFbxUShort); }
bool FbxProperty::SetTyped(uint32_t v) { return Set(&v, eFbxUInt); }
bool FbxProperty::SetTyped(int64_t v) { return Set(&v, eFbxLongLong); }
bool FbxProperty::SetTyped(uint64_t v) { return Set(&v, eFbxULongLong); }
bool FbxProperty::SetTyped(const FbxHalfFloat& v) { return Set(&v, eFbxHalfFloat); }
bool FbxProperty::SetTyped(bool v) { return Set(&v, eFbxBool); }
bool FbxProperty::SetTyped(int v) { return Set(&v, eFbxInt); }
bool FbxProperty::SetTyped(float v) { return Set(&v, eFbxFloat); }
bool FbxProperty::SetTyped(double v) { return Set(&v, eFbxDouble); }
bool FbxProperty::SetTyped(const FbxVector2& v) { return Set(&v, eFbxDouble2); }
bool FbxProperty::SetTyped(const FbxVector3& v) { return Set(&v, eFbxDouble3); }
bool FbxProperty::SetTyped(const FbxVector4& v) { return Set(&v, eFbxDouble4); }
bool FbxProperty::SetTyped(const FbxMatrix4x4& v) { return Set(&v, eFbxDouble4x4); }
bool FbxProperty::SetTyped(const FbxString& v) { return Set(&v, eFbxString); }
bool FbxProperty::SetTyped(const char* v) { return SetTyped(FbxString(v)); }
bool FbxProperty::SetTyped(const FbxTime& v) { return Set(&v, eFbxTime); }
bool FbxProperty::SetTyped(const FbxBlob& v) { return Set(&v, eFbxBlob); }
bool FbxProperty::SetTyped(const FbxDistance& v) { return Set(&v, eFbxDistance); }
bool FbxProperty::SetTyped(const FbxDateTime& v) { return Set(&v, eFbxDateTime); }

bool FbxProperty::ValueEquals(const FbxProperty& other) const
{
    int type = mHandle.GetType();
    if (type == eFbxEnum || type == eFbxEnumM)
        type = eFbxInt;
    if (FbxTypeSizeOf(type) == 0 || type == eFbxReference)
        return false;
    void* mine = FbxTypeAllocate(type);
    void* theirs = FbxTypeAllocate(type);
    Get(mine, type);
    other.Get(theirs, type);
    const bool equal = FbxTypeCompare(mine, theirs, type);
    FbxTypeDeallocate(type, mine);
    FbxTypeDeallocate(type, theirs);
    return equal;
}

bool FbxProperty::CopyValue(const FbxProperty& other)
{
    const int type = mHandle.GetType();
    if (type != other.mHandle.GetType())
        return false;
    const int access = (type == eFbxEnum || type == eFbxEnumM) ? eFbxInt : type;
    if (FbxTypeSizeOf(access) == 0 || access == eFbxReference)
        return false;
    void* value = FbxTypeAllocate(access);
    other.Get(value, access);
    const bool written = Set(value, access, true);
    FbxTypeDeallocate(access, value);
    return written;
}

// --- hierarchy

FbxProperty FbxProperty::GetParent() const { return FbxProperty(mHandle.GetParent()); }
FbxProperty FbxProperty::GetChild() const { return FbxProperty(mHandle.GetChild()); }
FbxProperty FbxProperty::GetSibling() const { return FbxProperty(mHandle.GetSibling()); }
FbxProperty FbxProperty::GetFirstDescendent() const { return FbxProperty(mHandle.GetFirstDescendent()); }

FbxProperty FbxProperty::GetNextDescendent(const FbxProperty& current) const
{
    return FbxProperty(mHandle.GetNextDescendent(current.mHandle));
}

FbxProperty FbxProperty::Find(const char* name, bool caseSensitive) const
{
    return FbxProperty(mHandle.Find(name, caseSensitive));
}

FbxProperty FbxProperty::FindOfType(const char* name, const FbxDataType& type, bool caseSensitive) const
{
    return FbxProperty(mHandle.FindOfType(name, type.GetTypeInfoHandle(), caseSensitive));
}

FbxProperty FbxProperty::FindHierarchical(const char* path, bool caseSensitive) const
{
    return FbxProperty(mHandle.FindHierarchical(path, "|", caseSensitive));
}

// --- connections between properties

bool FbxProperty::ConnectSrc(const FbxProperty& source, int type)
{
    FbxProperty s(source);
    return Connect(s, *this, type, FbxConnectEvent::eDestination);
}

bool FbxProperty::ConnectDst(const FbxProperty& destination, int type)
{
    FbxProperty d(destination);
    return Connect(*this, d, type, FbxConnectEvent::eSource);
}

bool FbxProperty::DisconnectSrc(const FbxProperty& source)
{
    FbxProperty s(source);
    return Disconnect(s, *this, FbxConnectEvent::eDestination);
}

bool FbxProperty::DisconnectDst(const FbxProperty& destination)
{
    FbxProperty d(destination);
    return Disconnect(*this, d, FbxConnectEvent::eSource);
}

bool FbxProperty::DisconnectAllSrc()
{
    bool all = true;
    for (int i = GetSrcCount() - 1; i >= 0; --i)
        all = DisconnectSrc(GetSrc(i)) && all;
    return all;
}

bool FbxProperty::DisconnectAllDst()
{
    bool all = true;
    for (int i = GetDstCount() - 1; i >= 0; --i)
        all = DisconnectDst(GetDst(i)) && all;
    return all;
}

bool FbxProperty::DisconnectAllSrcMatching(const FbxCriteria& criteria)
{
    bool all = true;
    for (int i = GetSrcCountMatching(criteria) - 1; i >= 0; --i)
        all = DisconnectSrc(GetSrcMatching(criteria, i)) && all;
    return all;
}

bool FbxProperty::DisconnectAllDstMatching(const FbxCriteria& criteria)
{
    bool all = true;
    for (int i = GetDstCountMatching(criteria) - 1; i >= 0; --i)
        all = DisconnectDst(GetDstMatching(criteria, i)) && all;
    return all;
}

bool FbxProperty::IsConnectedSrc(const FbxProperty& property) const { return mHandle.IsConnectedSrc(property.mHandle); }
bool FbxProperty::IsConnectedDst(const FbxProperty& property) const { return mHandle.IsConnectedDst(property.mHandle); }
int FbxProperty::GetSrcCount() const { return mHandle.GetSrcCount(nullptr); }
int FbxProperty::GetSrcCountMatching(const FbxCriteria& c) const { return mHandle.GetSrcCount(c.GetQuery()); }
FbxProperty FbxProperty::GetSrc(int index) const { return FbxProperty(mHandle.GetSrc(nullptr, index)); }

FbxProperty FbxProperty::GetSrcMatching(const FbxCriteria& c, int index) const
{
    return FbxProperty(mHandle.GetSrc(c.GetQuery(), index));
}

int FbxProperty::GetDstCount() const { return mHandle.GetDstCount(nullptr); }
int FbxProperty::GetDstCountMatching(const FbxCriteria& c) const { return mHandle.GetDstCount(c.GetQuery()); }
FbxProperty FbxProperty::GetDst(int index) const { return FbxProperty(mHandle.GetDst(nullptr, index)); }

FbxProperty FbxProperty::GetDstMatching(const FbxCriteria& c, int index) const
{
    return FbxProperty(mHandle.GetDst(c.GetQuery(), index));
}

FbxProperty FbxProperty::FindSrc(const FbxCriteria& criteria, const char* name, int startIndex) const
{
    const int count = GetSrcCountMatching(criteria);
    for (int i = startIndex < 0 ? 0 : startIndex; i < count; ++i) {
        const FbxProperty found = GetSrcMatching(criteria, i);
        if (std::strcmp(found.GetNameAsCStr(), name ? name : "") == 0)
            return found;
    }
    return FbxProperty();
}

FbxProperty FbxProperty::FindDst(const FbxCriteria& criteria, const char* name, int startIndex) const
{
    const int count = GetDstCountMatching(criteria);
    for (int i = startIndex < 0 ? 0 : startIndex; i < count; ++i) {
        const FbxProperty found = GetDstMatching(criteria, i);
        if (std::strcmp(found.GetNameAsCStr(), name ? name : "") == 0)
            return found;
    }
    return FbxProperty();
}

void FbxProperty::ClearConnectCache() { mHandle.ClearConnectCache(); }

// --- connections with objects

bool FbxProperty::ConnectSourceObject(FbxObject* object, int type)
{
    return object && ConnectSrc(object->RootProperty(), type);
}

bool FbxProperty::DisconnectSourceObject(FbxObject* object) { return object && DisconnectSrc(object->RootProperty()); }

bool FbxProperty::IsConnectedSourceObject(const FbxObject* object) const
{
    return object && IsConnectedSrc(object->RootProperty());
}

bool FbxProperty::ConnectDestinationObject(FbxObject* object, int type)
{
    return object && ConnectDst(object->RootProperty(), type);
}

bool FbxProperty::DisconnectDestinationObject(FbxObject* object)
{
    return object && DisconnectDst(object->RootProperty());
}

bool FbxProperty::IsConnectedDestinationObject(const FbxObject* object) const
{
    return object && IsConnectedDst(object->RootProperty());
}

bool FbxProperty::DisconnectAllSourceObjects() { return DisconnectAllSrcMatching(ObjectCriteria()); }
bool FbxProperty::DisconnectAllDestinationObjects() { return DisconnectAllDstMatching(ObjectCriteria()); }

bool FbxProperty::DisconnectAllSourceObjectsMatching(const FbxCriteria& criteria)
{
    return DisconnectAllSrcMatching(criteria && ObjectCriteria());
}

bool FbxProperty::DisconnectAllDestinationObjectsMatching(const FbxCriteria& criteria)
{
    return DisconnectAllDstMatching(criteria && ObjectCriteria());
}

int FbxProperty::GetSourceObjectCount() const { return GetSrcCountMatching(ObjectCriteria()); }

int FbxProperty::GetSourceObjectCountMatching(const FbxCriteria& criteria) const
{
    return GetSrcCountMatching(criteria && ObjectCriteria());
}

FbxObject* FbxProperty::GetSourceObject(int index) const
{
    return GetSrcMatching(ObjectCriteria(), index).GetFbxObject();
}

FbxObject* FbxProperty::GetSourceObjectMatching(const FbxCriteria& criteria, int index) const
{
    return GetSrcMatching(criteria && ObjectCriteria(), index).GetFbxObject();
}

FbxObject* FbxProperty::FindSourceObjectNamed(const char* name, int startIndex) const
{
    return FindSrc(ObjectCriteria(), name, startIndex).GetFbxObject();
}

FbxObject* FbxProperty::FindSourceObject(const FbxCriteria& criteria, const char* name, int startIndex) const
{
    return FindSrc(criteria && ObjectCriteria(), name, startIndex).GetFbxObject();
}

int FbxProperty::GetDestinationObjectCount() const { return GetDstCountMatching(ObjectCriteria()); }

int FbxProperty::GetDestinationObjectCountMatching(const FbxCriteria& criteria) const
{
    return GetDstCountMatching(criteria && ObjectCriteria());
}

FbxObject* FbxProperty::GetDestinationObject(int index) const
{
    return GetDstMatching(ObjectCriteria(), index).GetFbxObject();
}

FbxObject* FbxProperty::GetDestinationObjectMatching(const FbxCriteria& criteria, int index) const
{
    return GetDstMatching(criteria && ObjectCriteria(), index).GetFbxObject();
}

FbxObject* FbxProperty::FindDestinationObjectNamed(const char* name, int startIndex) const
{
    return FindDst(ObjectCriteria(), name, startIndex).GetFbxObject();
}

FbxObject* FbxProperty::FindDestinationObject(const FbxCriteria& criteria, const char* name, int startIndex) const
{
    return FindDst(criteria && ObjectCriteria(), name, startIndex).GetFbxObject();
}

// --- connections with plain properties

bool FbxProperty::ConnectSourceProperty(const FbxProperty& property) { return ConnectSrc(property, 0); }
bool FbxProperty::ConnectDestinationProperty(const FbxProperty& property) { return ConnectDst(property, 0); }
bool FbxProperty::DisconnectSourceProperty(const FbxProperty& property) { return DisconnectSrc(property); }
bool FbxProperty::DisconnectDestinationProperty(const FbxProperty& property) { return DisconnectDst(property); }
bool FbxProperty::IsConnectedSourceProperty(const FbxProperty& property) const { return IsConnectedSrc(property); }
bool FbxProperty::IsConnectedDestinationProperty(const FbxProperty& property) const { return IsConnectedDst(property); }
int FbxProperty::GetSourcePropertyCount() const { return GetSrcCountMatching(FbxCriteria::IsProperty()); }
FbxProperty FbxProperty::GetSourceProperty(int index) const { return GetSrcMatching(FbxCriteria::IsProperty(), index); }

FbxProperty FbxProperty::FindSourceProperty(const char* name, int startIndex) const
{
    return FindSrc(FbxCriteria::IsProperty(), name, startIndex);
}

int FbxProperty::GetDestinationPropertyCount() const { return GetDstCountMatching(FbxCriteria::IsProperty()); }

FbxProperty FbxProperty::GetDestinationProperty(int index) const
{
    return GetDstMatching(FbxCriteria::IsProperty(), index);
}

FbxProperty FbxProperty::FindDestinationProperty(const char* name, int startIndex) const
{
    return FindDst(FbxCriteria::IsProperty(), name, startIndex);
}

} // namespace didido
