#include "fbx/core/property/FbxDataType.h"

#include "fbx/core/property/FbxPropertyPage.h"

namespace didido {

FbxDataType::FbxDataType(const char* name, int type) : mHandle(FbxPropertyHandle::CreateWithType(name, type)) {}

FbxDataType::FbxDataType(const char* name, const FbxDataType& parent)
    : mHandle(FbxPropertyHandle::CreateWithTypePage(name, parent.mHandle))
{
}

void FbxDataType::Destroy() { mHandle.Destroy(); }
int FbxDataType::GetType() const { return mHandle.GetType(); }
const char* FbxDataType::GetName() const { return mHandle.GetName(); }
const char* FbxDataType::GetTypeWord() const { return GetName(); }

bool FbxDataType::Is(const FbxDataType& other) const
{
    if (!Valid() || !other.Valid())
        return false;
    for (FbxPropertyHandle type = mHandle; type.IsValid(); type = type.GetTypeInfo())
        if (type == other.mHandle)
            return true;
    return false;
}

} // namespace didido
