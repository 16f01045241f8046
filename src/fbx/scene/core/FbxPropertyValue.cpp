#include "fbx/scene/core/FbxPropertyValue.h"

#include <new>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/scene/core/FbxTypes.h"

namespace didido {

FbxPropertyValue::FbxPropertyValue(const void* source, int type) : mType(type), mValue(FbxTypeAllocate(type))
{
    // A reference is never copied into a new value: it starts null.
    if (source && mValue && type != eFbxReference)
        FbxTypeCopy(mValue, type, source, type);
}

FbxPropertyValue::~FbxPropertyValue() { FbxTypeDeallocate(mType, mValue); }

FbxPropertyValue* FbxPropertyValue::Create(const void* source, int type)
{
    return new (FbxMalloc(sizeof(FbxPropertyValue))) FbxPropertyValue(source, type);
}

void FbxPropertyValue::Destroy(FbxPropertyValue* value)
{
    if (!value)
        return;
    value->~FbxPropertyValue();
    FbxFree(value);
}

FbxPropertyValue* FbxPropertyValue::Clone() const { return Create(mValue, mType); }

bool FbxPropertyValue::Get(void* destination, int destinationType) const
{
    return mValue && FbxTypeCopy(destination, destinationType, mValue, mType);
}

bool FbxPropertyValue::Set(const void* source, int sourceType)
{
    return mValue && FbxTypeCopy(mValue, mType, source, sourceType);
}

size_t FbxPropertyValue::GetSizeOf() const { return FbxTypeSizeOf(mType); }
int FbxPropertyValue::GetComponentCount() const { return FbxTypeComponentCount(mType); }

void FbxPropertyValue::DecRef()
{
    if (--mRefCount <= 0)
        Destroy(this);
}

} // namespace didido
