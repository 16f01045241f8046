#include "fbx/scene/core/FbxNameEntry.h"

#include "fbx/core/base/FbxStringList.h"

namespace didido {

FbxNameEntry::FbxNameEntry(const char* name) : mInitialName(name), mCurrentName(name) {}

FbxNameEntry::FbxNameEntry(const FbxNameEntry& other)
    : mInitialName(other.mInitialName), mCurrentName(other.mCurrentName)
{
}

FbxNameEntry& FbxNameEntry::Assign(const FbxNameEntry& other)
{
    mInitialName = other.mInitialName;
    mCurrentName = other.mCurrentName;
    mAuxiliaryText = other.mAuxiliaryText;
    mNamespace = other.mNamespace;
    return *this;
}

void FbxNameEntry::SetInitialName(const char* name)
{
    mInitialName = name;
    mCurrentName = name;
}

void FbxNameEntry::SplitNamespace(char separator, FbxStringList& out) const
{
    const char delimiters[2] = {separator, 0};
    const int count = mNamespace.GetTokenCount(delimiters);
    for (int i = 0; i < count; ++i)
        out.Add(mNamespace.GetToken(i, delimiters).Buffer());
}

} // namespace didido
