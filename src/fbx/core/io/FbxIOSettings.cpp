#include "fbx/core/io/FbxIOSettings.h"

#include <cstring>
#include <mutex>
#include <new>
#include <strings.h>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/core/io/FbxIOSettingsDefaults.h"
#include "fbx/core/localization/FbxOptionLabels.h"
#include "fbx/core/object/FbxClassTables.h"
#include "fbx/core/object/FbxManager.h"
#include "fbx/core/property/FbxDataType.h"
#include "fbx/scene/core/FbxPropertyFlags.h"
#include "fbx/scene/core/FbxTypes.h"

namespace didido {
namespace {

constexpr const char* kRootName = "IOSRoot";

void ApplySwitches(FbxProperty& property, bool visible, bool savable, bool enabled)
{
    property.ModifyFlag(FbxPropertyFlags::eUIHidden, !visible);
    property.ModifyFlag(FbxPropertyFlags::eNotSavable, !savable);
    property.ModifyFlag(FbxPropertyFlags::eUIDisabled, !enabled);
}

FbxProperty ResolvePath(const FbxProperty& start, const char* path)
{
    if (!path)
        return FbxProperty();
    FbxProperty current = start;
    const char* part = path;
    for (;;) {
        const char* end = std::strchr(part, '|');
        const FbxString name(part, end ? size_t(end - part) : std::strlen(part));
        current = current.Find(name.Buffer(), true);
        if (!current.IsValid() || !end)
            return current;
        part = end + 1;
    }
}

int SelectedIndex(const FbxProperty& option)
{
    int index = -1;
    option.Get(&index, eFbxInt);
    return index;
}

} // namespace

FbxClassId FbxIOSettings::ClassId;

FbxIOSettings::FbxIOSettings(FbxManager* manager, const char* name) : FbxObject(manager, name) {}

FbxIOSettings* FbxIOSettings::Create(FbxManager* manager, const char* name)
{
    return manager ? static_cast<FbxIOSettings*>(manager->CreateObjectOfClass(ClassId, name)) : nullptr;
}

FbxIOSettings* FbxIOSettings::CreateInContainer(FbxObject* container, const char* name)
{
    FbxManager* manager = container ? container->GetFbxManager() : nullptr;
    return manager ? static_cast<FbxIOSettings*>(manager->CreateObjectOfClass(ClassId, name, container)) : nullptr;
}

FbxObject* FbxIOSettings::CreateInstance(FbxManager& manager, const char* name, const FbxObject* from)
{
    auto* settings = new (FbxMalloc(sizeof(FbxIOSettings))) FbxIOSettings(&manager, name);
    settings->Construct(from);
    settings->SetObjectFlags(eInitialized, true);
    return settings;
}

void FbxIOSettings::Construct(const FbxObject* from)
{
    FbxObject::Construct(from);
    SetObjectFlags(eSystem, true);
    mUILanguage = 0;
    mImportMotion.Bind(this, false);
    mExportMotion.Bind(this, true);
}

void FbxIOSettings::ConstructProperties(bool forceSet)
{
    FbxObject::ConstructProperties(forceSet);
    mRootProperty.ModifyFlag(FbxPropertyFlags::eUIGroup, true);
    mRootProperty.ModifyFlag(FbxPropertyFlags::eUIHidden, true);
    AddImportGroups(*this);
    AddImportOptions(*this);
    AddImportFileFormatGroup(*this);
    AddExportGroups(*this);
    AddExportOptions(*this);
    AddExportFileFormatGroup(*this);
}

void FbxIOSettings::Destruct(bool recursive)
{
    // Label records hang on option definitions that every settings object
    // shares through the class defaults: only the last object frees them.
    std::lock_guard<std::recursive_mutex> lock(ClassDefaultsMutex());
    if (GetClassId().GetInstanceCount() <= 1)
        for (FbxProperty child = mRootProperty.GetChild(); child.IsValid(); child = child.GetSibling())
            FbxOptionLabels::DetachLabelRecords(child);
    FbxObject::Destruct(recursive);
}

FbxProperty FbxIOSettings::AddTopGroup(const char* name, const FbxDataType& type, const char* label)
{
    FbxProperty group = FbxProperty::CreateChild(mRootProperty, type, name, label, true);
    if (!group.IsValid())
        return group;
    group.ModifyFlag(FbxPropertyFlags::eUIGroup, true);
    FbxOptionLabels::AttachLabelRecord(group);
    return group;
}

FbxProperty FbxIOSettings::AddGroup(const FbxProperty& parent, const char* name, const FbxDataType& type,
                                    const char* label, bool visible, bool savable, bool enabled)
{
    FbxProperty group = FbxProperty::CreateChild(parent, type, name, label, true);
    if (!group.IsValid())
        return group;
    group.ModifyFlag(FbxPropertyFlags::eUIGroup, true);
    ApplySwitches(group, visible, savable, enabled);
    FbxOptionLabels::AttachLabelRecord(group);
    return group;
}

FbxProperty FbxIOSettings::AddOption(const FbxProperty& parent, const char* name, const FbxDataType& type,
                                     const char* label, const void* defaultValue, bool visible, bool savable,
                                     bool enabled)
{
    FbxProperty option = FbxProperty::CreateChild(parent, type, name, label, true);
    if (!option.IsValid())
        return option;
    if (defaultValue)
        option.Set(defaultValue, type.GetType(), false);
    ApplySwitches(option, visible, savable, enabled);
    FbxOptionLabels::AttachLabelRecord(option);
    return option;
}

FbxProperty FbxIOSettings::AddOptionWithLimits(const FbxProperty& parent, const char* name, const FbxDataType& type,
                                               const char* label, const void* defaultValue, const double* minimum,
                                               const double* maximum, bool visible, bool savable, bool enabled)
{
    FbxProperty option = FbxProperty::CreateChild(parent, type, name, label, true);
    if (!option.IsValid())
        return option;
    if (defaultValue)
        option.Set(defaultValue, type.GetType(), false);
    if (minimum)
        option.SetMinLimit(*minimum);
    if (maximum)
        option.SetMaxLimit(*maximum);
    ApplySwitches(option, visible, savable, enabled);
    FbxOptionLabels::AttachLabelRecord(option);
    return option;
}

FbxProperty FbxIOSettings::FindOption(const char* path) const
{
    if (!path)
        return FbxProperty();
    if (std::strcmp(path, kRootName) == 0)
        return mRootProperty;
    if (std::strlen(path) > 8 && std::strncmp(path, "IOSRoot|", 8) == 0)
        path += 8;
    return ResolvePath(mRootProperty, path);
}

FbxProperty FbxIOSettings::FindOptionUnder(const FbxProperty& parent, const char* path) const
{
    return ResolvePath(parent, path);
}

bool FbxIOSettings::GetBoolValue(const char* path, bool defaultValue) const
{
    const FbxProperty option = FindOption(path);
    if (!option.IsValid())
        return defaultValue;
    bool value = defaultValue;
    option.Get(&value, eFbxBool);
    return value;
}

bool FbxIOSettings::SetBoolValue(const char* path, bool value)
{
    FbxProperty option = FindOption(path);
    return option.IsValid() && option.Set(&value, eFbxBool, true);
}

double FbxIOSettings::GetDoubleValue(const char* path, double defaultValue) const
{
    const FbxProperty option = FindOption(path);
    if (!option.IsValid())
        return defaultValue;
    double value = defaultValue;
    option.Get(&value, eFbxDouble);
    return value;
}

bool FbxIOSettings::SetDoubleValue(const char* path, double value)
{
    FbxProperty option = FindOption(path);
    return option.IsValid() && option.Set(&value, eFbxDouble, true);
}

int FbxIOSettings::GetIntValue(const char* path, int defaultValue) const
{
    const FbxProperty option = FindOption(path);
    if (!option.IsValid())
        return defaultValue;
    int value = defaultValue;
    option.Get(&value, eFbxInt);
    return value;
}

bool FbxIOSettings::SetIntValue(const char* path, int value)
{
    FbxProperty option = FindOption(path);
    return option.IsValid() && option.Set(&value, eFbxInt, true);
}

FbxTime FbxIOSettings::GetTimeValue(const char* path, const FbxTime& defaultValue) const
{
    const FbxProperty option = FindOption(path);
    if (!option.IsValid())
        return defaultValue;
    FbxTime value;
    if (!option.Get(&value, eFbxTime))
        return FbxTime(0);
    return value;
}

bool FbxIOSettings::SetTimeValue(const char* path, const FbxTime& value)
{
    FbxProperty option = FindOption(path);
    return option.IsValid() && option.Set(&value, eFbxTime, true);
}

FbxString FbxIOSettings::GetStringValue(const char* path, const FbxString& defaultValue) const
{
    const FbxProperty option = FindOption(path);
    return option.IsValid() ? option.GetStringValue() : defaultValue;
}

void FbxIOSettings::SetStringValue(const char* path, const FbxString& value)
{
    FbxProperty option = FindOption(path);
    if (option.IsValid())
        option.Set(&value, eFbxString, true);
}

int FbxIOSettings::GetEnumIndex(const char* path, int defaultValue) const
{
    const FbxProperty option = FindOption(path);
    return option.IsValid() ? SelectedIndex(option) : defaultValue;
}

bool FbxIOSettings::SetEnumIndex(const char* path, int index)
{
    FbxProperty option = FindOption(path);
    return option.IsValid() && option.Set(&index, eFbxInt, true);
}

FbxString FbxIOSettings::GetEnumText(const char* path, const FbxString& defaultValue) const
{
    const FbxProperty option = FindOption(path);
    if (!option.IsValid())
        return defaultValue;
    const int index = SelectedIndex(option);
    const char* text = index == -1 ? nullptr : option.GetEnumValue(index);
    return text ? FbxString(text) : defaultValue;
}

int FbxIOSettings::FindEnumText(const char* path, const char* text) const
{
    const FbxProperty option = FindOption(path);
    return option.IsValid() ? IndexOfEnumText(option, text, false) : -1;
}

void FbxIOSettings::SelectEnumText(const char* path, const char* text)
{
    FbxProperty option = FindOption(path);
    if (!option.IsValid())
        return;
    const int index = IndexOfEnumText(option, text, true);
    if (index >= 0)
        option.Set(&index, eFbxInt, true);
}

void FbxIOSettings::RemoveEnumText(const char* path, const char* text)
{
    FbxProperty option = FindOption(path);
    if (!option.IsValid())
        return;
    const int selected = SelectedIndex(option);
    const int index = IndexOfEnumText(option, text, true);
    if (index < 0)
        return;
    option.RemoveEnumValue(index);
    if (index == selected) {
        const int first = 0;
        option.Set(&first, eFbxInt, true);
    }
}

bool FbxIOSettings::ClearEnumItems(const char* path)
{
    FbxProperty option = FindOption(path);
    if (!option.IsValid())
        return false;
    for (int count = option.GetEnumCount(); count > 0; --count)
        option.RemoveEnumValue(0);
    const int first = 0;
    return option.Set(&first, eFbxInt, true);
}

bool FbxIOSettings::HasEnumText(const FbxProperty& property, const char* text)
{
    return IndexOfEnumText(property, text, true) >= 0;
}

int FbxIOSettings::IndexOfEnumText(const FbxProperty& property, const char* text, bool ignoreCase)
{
    if (!text)
        return -1;
    for (int i = 0; i < property.GetEnumCount(); ++i) {
        const char* item = property.GetEnumValue(i);
        if (item && (ignoreCase ? strcasecmp(item, text) == 0 : std::strcmp(item, text) == 0))
            return i;
    }
    return -1;
}

bool FbxIOSettings::SetOptionFlag(const char* path, uint32_t flags, bool value)
{
    FbxProperty option = FindOption(path);
    if (!option.IsValid())
        return false;
    option.ModifyFlag(flags, value);
    return true;
}

void FbxIOSettings::SetOptionVisible(FbxProperty& property, bool recursive, bool visible)
{
    if (!property.IsValid())
        return;
    property.ModifyFlag(FbxPropertyFlags::eUIHidden, !visible);
    if (!recursive)
        return;
    for (FbxProperty child = property.GetChild(); child.IsValid(); child = child.GetSibling())
        SetOptionVisible(child, true, visible);
}

FbxString FbxIOSettings::GetLanguageLabel(const FbxProperty& option) const
{
    const FbxOptionLabels* record = FbxOptionLabels::GetLabelRecord(option);
    if (!record)
        return FbxString();
    const int index = mUILanguage >= 0 && mUILanguage < FbxOptionLabels::kLanguageCount ? mUILanguage : 0;
    return record->mLabels[index].IsEmpty() ? record->mLabels[0] : record->mLabels[index];
}

void FbxIOSettings::SetEnglishLabel(FbxProperty& option, const char* label)
{
    if (FbxOptionLabels* record = FbxOptionLabels::GetLabelRecord(option))
        record->mLabels[0] = label;
    option.SetLabel(FbxString(label));
}

} // namespace didido
