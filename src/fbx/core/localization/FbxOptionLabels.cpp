#include "fbx/core/localization/FbxOptionLabels.h"

#include <new>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/core/property/FbxProperty.h"

namespace didido {

void FbxOptionLabels::AttachLabelRecord(FbxProperty& option)
{
    if (!option.IsValid())
        return;
    DetachLabelRecord(option);
    auto* record = new (FbxMalloc(sizeof(FbxOptionLabels))) FbxOptionLabels;
    record->mLabels[0] = option.GetLabel(true);
    option.SetUserDataPtr(record);
}

void FbxOptionLabels::DetachLabelRecord(FbxProperty& option)
{
    if (FbxOptionLabels* record = GetLabelRecord(option)) {
        record->~FbxOptionLabels();
        FbxFree(record);
    }
    if (option.IsValid())
        option.SetUserDataPtr(nullptr);
}

void FbxOptionLabels::DetachLabelRecords(FbxProperty& option)
{
    DetachLabelRecord(option);
    for (FbxProperty child = option.GetChild(); child.IsValid(); child = child.GetSibling())
        DetachLabelRecords(child);
}

FbxOptionLabels* FbxOptionLabels::GetLabelRecord(const FbxProperty& option)
{
    return option.IsValid() ? static_cast<FbxOptionLabels*>(option.GetUserDataPtr()) : nullptr;
}

const char* FbxOptionLabels::GetMergeModeDescription(int index)
{
    static const char* const kDescriptions[3] = {
        "Adds content to the scene.",
        "Adds new content and updates only animation on matching objects in the scene.",
        "Updates only animation on matching objects in the scene.",
    };
    return index >= 0 && index < 3 ? kDescriptions[index] : "";
}

} // namespace didido
