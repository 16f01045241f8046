// The option tree every settings object is born with. Each row adds one
// group or option under a parent named by its path; a row whose parent does
// not exist is left out.
#include "fbx/core/io/FbxIOSettingsDefaults.h"

#include "fbx/core/io/FbxIOSettings.h"
#include "fbx/core/object/FbxManager.h"
#include "fbx/core/property/FbxDataType.h"
#include "fbx/scene/core/FbxPropertyFlags.h"
#include "fbx/scene/core/FbxTypes.h"

namespace didido {
namespace {

enum Kind { kTopGroup, kGroup, kOption };
enum Default { kNone, kBool, kInt, kDouble, kText };

constexpr uint32_t kNotSavable = FbxPropertyFlags::eNotSavable;
constexpr uint32_t kUIDisabled = FbxPropertyFlags::eUIDisabled;
constexpr uint32_t kUIBoolGroup = FbxPropertyFlags::eUIBoolGroup;
constexpr uint32_t kUIExpanded = FbxPropertyFlags::eUIExpanded;
constexpr uint32_t kUITopLevel = FbxPropertyFlags::eUITopLevelMark;
constexpr uint32_t kUIPanel = FbxPropertyFlags::eUIPanel;
constexpr uint32_t kUIAutoScale = FbxPropertyFlags::eUIAutoScaleMark;
constexpr uint32_t kUIHidden = FbxPropertyFlags::eUIHidden;

struct Row {
    const char* parent;  // null: the root
    const char* name;
    Kind kind;
    const char* type;
    const char* label;
    Default defaultKind = kNone;
    double number = 0.0;
    const char* text = nullptr;
    const char* switches = "111";  // visible, savable, enabled
    uint32_t flags = 0;
    const char* items = nullptr;  // "~"-separated enumeration items
    bool limits = false;
};

const char* const kLanguages = "ENU~DEU~FRA~JPN~KOR~CHS";
const char* const kUnits = "Millimeters~Centimeters~Decimeters~Meters~Kilometers~Inches~Feet~Yards~Miles";

const Row kImportGroups[] = {
    {nullptr, "Import", kTopGroup, "KString", "Import", kNone, 0, nullptr, "111", kUITopLevel},
    {"Import", "FirstTimeRunNotice", kGroup, "KString", "Welcome!", kNone, 0, nullptr, "111", kNotSavable | kUIExpanded},
    {"Import|FirstTimeRunNotice", "FirstTimeRunNotice", kOption, "Warning", "FirstTimeRunNotice", kText, 0, "*** Welcome! ***"},
    {"Import", "PlugInGrp", kGroup, "KString", "Plugin Information", kNone, 0, nullptr, "011"},
    {"Import", "PresetsGrp", kGroup, "KString", "Presets", kNone, 0, nullptr, "111", kUIPanel},
    {"Import|PresetsGrp", "Presets", kOption, "Presets", "Current Preset"},
    {"Import", "StatisticsGrp", kGroup, "KString", "Statistics", kNone, 0, nullptr, "111", kUIExpanded},
    {"Import|StatisticsGrp", "Statistics", kOption, "Statistics", "Statistics"},
    {"Import", "IncludeGrp", kGroup, "KString", "Include", kNone, 0, nullptr, "111", kUIExpanded},
    {"Import|IncludeGrp", "MergeMode", kOption, "Enum", "File content", kInt, 1, nullptr, "111", 0,
     "Add~Add and update animation~Update animation"},
    {"Import|IncludeGrp", "MergeModeDescription", kOption, "TextLine", "MergeModeDescription", kText, 0, "---", "101"},
    {"Import|IncludeGrp", "OneClickMerge", kOption, "Bool", "One Click Merge", kBool, 0, nullptr, "001"},
    {"Import|IncludeGrp", "OneClickMergeTexture", kOption, "Bool", "One Click Merge for Texture only", kBool, 0, nullptr, "001"},
    {"Import|IncludeGrp", "Geometry", kGroup, "KString", "Geometry"},
    {"Import|IncludeGrp", "Animation", kOption, "Bool", "Animation", kBool, 1, nullptr, "111", kUIBoolGroup},
    {"Import|IncludeGrp|Animation", "ExtraGrp", kGroup, "KString", "Extra Options"},
    {"Import|IncludeGrp", "CameraGrp", kGroup, "KString", "Cameras"},
    {"Import|IncludeGrp", "LightGrp", kGroup, "KString", "Lights"},
    {"Import|IncludeGrp", "EmbedTexture", kGroup, "KString", "Embed Media", kNone, 0, nullptr, "001"},
    {"Import|IncludeGrp|EmbedTexture", "ExtractFolder", kOption, "KString", "Extract Folder", kText, 0, ""},
    {"Import|IncludeGrp|Animation", "Deformation", kOption, "Bool", "Deformations", kBool, 1, nullptr, "111", kUIBoolGroup},
    {"Import", "AdvOptGrp", kGroup, "KString", "Advanced Options"},
    {"Import", "FBXExtentionsSDK", kGroup, "KString", "FBX Extensions SDK", kNone, 0, nullptr, "011"},
    {"Import|FBXExtentionsSDK", "FBXExtentionsSDKWarning", kOption, "Warning", "FBX Extensions SDK Warning", kText, 0,
     "Add your custom properties here."},
    {"Import|AdvOptGrp", "UnitsGrp", kGroup, "KString", "Units"},
    {"Import|AdvOptGrp", "AxisConvGrp", kGroup, "KString", "Axis Conversion", kNone, 0, nullptr, "001"},
    {"Import|AdvOptGrp", "UI", kGroup, "KString", "UI"},
    {"Import|AdvOptGrp", "Cache", kGroup, "KString", "Cache", kNone, 0, nullptr, "001"},
};

const Row kImportOptions[] = {
    {"Import|PlugInGrp", "PlugInUIWidth", kOption, "Integer", "Plugin UI Width", kInt, 500, nullptr, "011"},
    {"Import|PlugInGrp", "PlugInUIHeight", kOption, "Integer", "Plugin UI Height", kInt, 500, nullptr, "011"},
    {"Import|PlugInGrp", "PlugInUIXpos", kOption, "Integer", "Plugin UI X Position", kInt, 100, nullptr, "011"},
    {"Import|PlugInGrp", "PlugInUIYpos", kOption, "Integer", "Plugin UI Y Position", kInt, 100, nullptr, "011"},
    {"Import|PlugInGrp", "PresetSelected", kOption, "KString", "Preset Selected", kText, 0, "", "011"},
    {"Import|PlugInGrp", "UILIndex", kOption, "Enum", "UI language", kInt, 0, nullptr, "011", 0, kLanguages},
    {"Import|PlugInGrp", "PluginProductFamily", kOption, "KString", "Plugin product family", kText, 0, ""},
    {"Import|AdvOptGrp|UnitsGrp", "ScaleConversion", kOption, "Bool", "Use Scale Conversion", kBool, 1, nullptr, "001"},
    {"Import|AdvOptGrp|UnitsGrp", "TotalUnitsScale", kOption, "TextLine", "Total Units Scale"},
    {"Import|AdvOptGrp|UnitsGrp", "DynamicScaleConversion", kOption, "Bool", "Automatic", kBool, 1, nullptr, "111", kUIAutoScale},
    {"Import|AdvOptGrp|UnitsGrp", "UnitsSelector", kOption, "Enum", "File units converted to", kInt, 0, nullptr, "111",
     kUIDisabled, kUnits},
    {"Import|AdvOptGrp|UnitsGrp", "MasterScale", kOption, "Number", "Additional Scale Factor", kDouble, 1.0, nullptr, "001"},
    {"Import|AdvOptGrp|UnitsGrp", "UnitsScale", kOption, "Number", "Units Conversion Factor", kDouble, 1.0, nullptr, "001"},
    {"Import|IncludeGrp|Animation", "SamplingPanel", kGroup, "KString", "Sampling Rate", kNone, 0, nullptr, "001"},
    {"Import|IncludeGrp|Animation|SamplingPanel", "SamplingRateSelector", kOption, "Enum", "Use sampling rate from", kInt, 0,
     nullptr, "111", 0, "Scene~File~Custom"},
    {"Import|IncludeGrp|Animation|SamplingPanel", "CurveFilterSamplingRate", kOption, "Number",
     "Convert Animation Curves At: (fps)", kDouble, 30.0},
    {"Import|IncludeGrp|Animation", "CurveFilter", kOption, "Bool", "Curve Filters", kBool, 0, nullptr, "011", kUIBoolGroup},
    {"Import|IncludeGrp|Animation|ExtraGrp", "Take", kOption, "Enum", "Animation Take", kInt, -1},
    {"Import|IncludeGrp|Animation|ExtraGrp", "KeepFrameRate", kOption, "Bool", "Keep file frame", kBool, 0, nullptr, "001"},
    {"Import|IncludeGrp|Animation|ExtraGrp", "TimeLine", kOption, "Bool", "Fill Timeline", kBool, 0},
    {"Import|IncludeGrp|Animation|ExtraGrp", "TimeLineSpan", kOption, "Bool", "Fill Timeline Span", kBool, 0, nullptr, "001"},
    {"Import|IncludeGrp|Animation|ExtraGrp", "BakeAnimationLayers", kOption, "Bool", "Bake Animation Layers", kBool, 1},
    {"Import|IncludeGrp|Animation|ExtraGrp", "Markers", kOption, "Bool", "Optical Markers", kBool, 0},
    {"Import|IncludeGrp|CameraGrp", "Camera", kOption, "Bool", "Cameras", kBool, 1},
    {"Import|IncludeGrp|LightGrp", "Light", kOption, "Bool", "Lights", kBool, 1},
    {"Import|AdvOptGrp|UI", "ShowWarningsManager", kOption, "Bool", "Show Warning Manager", kBool, 1},
    {"Import|AdvOptGrp|UI", "GenerateLogData", kOption, "Bool", "Generate Log Data", kBool, 1},
    {"Import|AdvOptGrp|UI", "PluginVersionsURL", kOption, "KString", "Plugin Versions URL", kText, 0, "", "011"},
    {"Import|AdvOptGrp|UI", "ShowUIMode", kOption, "Bool", "Show UI", kBool, 1, nullptr, "001"},
    {"Import|IncludeGrp|Animation|Deformation", "Skins", kOption, "Bool", "Skins", kBool, 1},
    {"Import|IncludeGrp|Animation|Deformation", "UseMatrixFromPose", kOption, "Bool", "Use Matrix From Pose", kBool, 0,
     nullptr, "001"},
    {"Import|AdvOptGrp|AxisConvGrp", "AxisConversion", kOption, "Bool", "Axis Conversion", kBool, 1},
    {"Import|AdvOptGrp|AxisConvGrp", "AutoAxis", kOption, "Bool", "Auto Axis Conversion", kBool, 1, nullptr, "001"},
    {"Import|AdvOptGrp|Cache", "CacheSize", kOption, "Integer", "Cache size", kInt, 8, nullptr, "001"},
};

const Row kImportFileFormat[] = {
    {"Import|AdvOptGrp", "FileFormat", kGroup, "KString", "File Format", kNone, 0, nullptr, "001"},
};

const Row kExportGroups[] = {
    {nullptr, "Export", kTopGroup, "KString", "Export", kNone, 0, nullptr, "111", kUITopLevel},
    {"Export", "FirstTimeRunNotice", kGroup, "KString", "Welcome!", kNone, 0, nullptr, "111", kNotSavable | kUIExpanded},
    {"Export|FirstTimeRunNotice", "FirstTimeRunNotice", kOption, "Warning", "FirstTimeRunNotice", kText, 0, "*** Welcome! ***"},
    {"Export", "PlugInGrp", kGroup, "KString", "Plugin Information", kNone, 0, nullptr, "011"},
    {"Export", "PresetsGrp", kGroup, "KString", "Presets", kNone, 0, nullptr, "111", kUIPanel},
    {"Export|PresetsGrp", "Presets", kOption, "Presets", "Current Preset"},
    {"Export", "StatisticsGrp", kGroup, "KString", "Statistics", kNone, 0, nullptr, "111", kUIExpanded | kUIHidden},
    {"Export|StatisticsGrp", "Statistics", kOption, "Statistics", "Statistics"},
    {"Export", "IncludeGrp", kGroup, "KString", "Include", kNone, 0, nullptr, "111", kUIExpanded},
    {"Export|IncludeGrp", "Geometry", kGroup, "KString", "Geometry"},
    {"Export|IncludeGrp", "Animation", kOption, "Bool", "Animation", kBool, 1, nullptr, "111", kUIBoolGroup},
    {"Export|IncludeGrp|Animation", "ExtraGrp", kGroup, "KString", "Extra Options"},
    {"Export|IncludeGrp", "CameraGrp", kGroup, "KString", "Cameras"},
    {"Export|IncludeGrp", "LightGrp", kGroup, "KString", "Lights"},
    {"Export|IncludeGrp", "EmbedTextureGrp", kGroup, "KString", "Embed Media"},
    {"Export|IncludeGrp|Animation", "BakeComplexAnimation", kOption, "Bool", "Bake Animation", kBool, 0, nullptr, "111",
     kUIBoolGroup},
    {"Export", "AdvOptGrp", kGroup, "KString", "Advanced Options"},
    {"Export", "FBXExtentionsSDK", kGroup, "KString", "FBX Extensions SDK", kNone, 0, nullptr, "011"},
    {"Export|FBXExtentionsSDK", "FBXExtentionsSDKWarning", kOption, "Warning", "FBX Extensions SDK Warning", kText, 0,
     "Add your custom properties here."},
    {"Export|AdvOptGrp", "UnitsGrp", kGroup, "KString", "Units"},
    {"Export|AdvOptGrp", "AxisConvGrp", kGroup, "KString", "Axis Conversion"},
    {"Export|AdvOptGrp", "UI", kGroup, "KString", "UI"},
    {"Export|IncludeGrp|Animation", "Deformation", kOption, "Bool", "Deformations", kBool, 1, nullptr, "111", kUIBoolGroup},
    {"Export|AdvOptGrp", "Cache", kGroup, "KString", "Cache", kNone, 0, nullptr, "001"},
};

constexpr const char* kBake = "Export|IncludeGrp|Animation|BakeComplexAnimation";
constexpr const char* kReducer = "Export|IncludeGrp|Animation|CurveFilter|CurveFilterApplyCstKeyRed";

const Row kExportOptions[] = {
    {"Export|PlugInGrp", "PlugInUIWidth", kOption, "Integer", "Plugin UI Width", kInt, 500, nullptr, "011"},
    {"Export|PlugInGrp", "PlugInUIHeight", kOption, "Integer", "Plugin UI Height", kInt, 500, nullptr, "011"},
    {"Export|PlugInGrp", "PlugInUIXpos", kOption, "Integer", "Plugin UI X Position", kInt, 100, nullptr, "011"},
    {"Export|PlugInGrp", "PlugInUIYpos", kOption, "Integer", "Plugin UI Y Position", kInt, 100, nullptr, "011"},
    {"Export|PlugInGrp", "UILIndex", kOption, "Enum", "UI language", kInt, 0, nullptr, "011", 0, kLanguages},
    {"Export|PlugInGrp", "PluginProductFamily", kOption, "KString", "Plugin product family", kText, 0, ""},
    {"Export|PlugInGrp", "PresetSelected", kOption, "KString", "Preset Selected", kText, 0, "", "011"},
    {"Export|PlugInGrp", "UseTmpFilePeripheral", kOption, "Bool", "Use Offload Peripheral", kBool, 0, nullptr, "001"},
    {"Export|AdvOptGrp|UnitsGrp", "TotalUnitsScale", kOption, "TextLine", "Total Units Scale"},
    {"Export|AdvOptGrp|UnitsGrp", "DynamicScaleConversion", kOption, "Bool", "Automatic", kBool, 1, nullptr, "111", kUIAutoScale},
    {"Export|AdvOptGrp|UnitsGrp", "UnitsSelector", kOption, "Enum", "Scene units converted to", kInt, 0, nullptr, "111",
     kUIDisabled},
    {"Export|AdvOptGrp|UnitsGrp", "UnitsScale", kOption, "Number", "Unit Scale Factor", kDouble, 1.0, nullptr, "001"},
    {"Export|AdvOptGrp|UnitsGrp", "MasterScale", kOption, "Number", "Additional Scale Factor", kDouble, 1.0, nullptr, "001"},
    {kBake, "BakeFrameStart", kOption, "Integer", "Start", kInt, 1},
    {kBake, "BakeFrameEnd", kOption, "Integer", "End", kInt, 200},
    {kBake, "BakeFrameStep", kOption, "Integer", "Step", kInt, 1},
    {kBake, "ResampleAnimationCurves", kOption, "Bool", "Resample All", kBool, 0},
    {kBake, "BakeFrameStartNoReset", kOption, "Bool", "Bake Frame Start No Reset", kBool, 0, nullptr, "001"},
    {kBake, "BakeFrameEndNoReset", kOption, "Bool", "Bake Frame End No Reset", kBool, 0, nullptr, "001"},
    {kBake, "BakeFrameStepNoReset", kOption, "Bool", "Bake Frame Step No Reset", kBool, 0, nullptr, "001"},
    {"Export|IncludeGrp|Animation", "CurveFilter", kOption, "Bool", "Curve Filters", kBool, 0, nullptr, "111", kUIBoolGroup},
    {"Export|IncludeGrp|Animation|CurveFilter", "CurveFilterApplyCstKeyRed", kOption, "Bool", "Constant Key Reducer", kBool,
     0, nullptr, "111", kUIBoolGroup},
    {kReducer, "CurveFilterSamplingRate", kOption, "Number", "Resampling Rate (fps)", kDouble, 30.0, nullptr, "001"},
    {kReducer, "CurveFilterCstKeyRedTPrec", kOption, "Number", "Translation Precision", kDouble, 0.00009, nullptr, "111",
     0, nullptr, true},
    {kReducer, "CurveFilterCstKeyRedRPrec", kOption, "Number", "Rotation Precision", kDouble, 0.009, nullptr, "111", 0,
     nullptr, true},
    {kReducer, "CurveFilterCstKeyRedSPrec", kOption, "Number", "Scaling Precision", kDouble, 0.004, nullptr, "111", 0,
     nullptr, true},
    {kReducer, "CurveFilterCstKeyRedOPrec", kOption, "Number", "Other Precision", kDouble, 0.009, nullptr, "111", 0,
     nullptr, true},
    {kReducer, "AutoTangentsOnly", kOption, "Bool", "Auto tangents only", kBool, 1},
    {"Export|IncludeGrp|Animation|ExtraGrp", "UseSceneName", kOption, "Bool", "Use scene name", kBool, 0},
    {"Export|IncludeGrp|Animation|ExtraGrp", "RemoveSingleKey", kOption, "Bool", "Remove single key", kBool, 0},
    {"Export|IncludeGrp", "BindPose", kOption, "Bool", "Bind Pose", kBool, 1, nullptr, "011"},
    {"Export|IncludeGrp", "PivotToNulls", kOption, "Bool", "Pivot To Null", kBool, 0, nullptr, "011"},
    {"Export|IncludeGrp|EmbedTextureGrp", "EmbedTexture", kOption, "Bool", "Embed Media", kBool, 0},
    {"Export|IncludeGrp|CameraGrp", "Camera", kOption, "Bool", "Cameras", kBool, 1},
    {"Export|IncludeGrp|LightGrp", "Light", kOption, "Bool", "Lights", kBool, 1},
    {"Export|IncludeGrp|Animation|Deformation", "Skins", kOption, "Bool", "Skins", kBool, 1},
    {"Export|AdvOptGrp|UI", "ShowWarningsManager", kOption, "Bool", "Show Warning Manager", kBool, 1},
    {"Export|AdvOptGrp|UI", "GenerateLogData", kOption, "Bool", "Generate Log Data", kBool, 1},
    {"Export|AdvOptGrp|UI", "PluginVersionsURL", kOption, "KString", "Plugin Versions URL", kText, 0, "", "011"},
    {"Export|AdvOptGrp|UI", "ShowUIMode", kOption, "Bool", "Show UI", kBool, 1, nullptr, "001"},
    {"Export|AdvOptGrp|Cache", "CacheSize", kOption, "Integer", "Cache size", kInt, 8, nullptr, "001"},
};

const Row kExportFileFormat[] = {
    {"Export|AdvOptGrp", "FileFormat", kGroup, "KString", "File Format", kNone, 0, nullptr, "001"},
};

void AddRow(FbxIOSettings& settings, const Row& row)
{
    FbxManager* manager = settings.GetFbxManager();
    const FbxDataType type = manager ? manager->GetDataTypeFromName(row.type) : FbxDataType();
    const bool visible = row.switches[0] == '1';
    const bool savable = row.switches[1] == '1';
    const bool enabled = row.switches[2] == '1';
    FbxProperty added;
    if (row.kind == kTopGroup) {
        added = settings.AddTopGroup(row.name, type, row.label);
    } else {
        const FbxProperty parent = settings.FindOption(row.parent);
        if (!parent.IsValid())
            return;
        if (row.kind == kGroup) {
            added = settings.AddGroup(parent, row.name, type, row.label, visible, savable, enabled);
        } else {
            const bool flag = row.number != 0.0;
            const int integer = int(row.number);
            const FbxString text(row.text);
            const void* value = nullptr;
            switch (row.defaultKind) {
            case kBool: value = &flag; break;
            case kInt: value = &integer; break;
            case kDouble: value = &row.number; break;
            case kText: value = &text; break;
            case kNone: break;
            }
            // The enumeration's selection and every default go in with the
            // type of the value given.
            added = settings.AddOption(parent, row.name, type, row.label, nullptr, visible, savable, enabled);
            if (value) {
                const int valueType = row.defaultKind == kBool     ? eFbxBool
                                      : row.defaultKind == kInt    ? eFbxInt
                                      : row.defaultKind == kDouble ? eFbxDouble
                                                                   : eFbxString;
                added.Set(value, valueType, false);
            }
            if (row.limits) {
                added.SetMinLimit(0.0);
                added.SetMaxLimit(1.0);
            }
        }
    }
    if (!added.IsValid())
        return;
    if (row.flags)
        added.ModifyFlag(row.flags, true);
    if (row.items) {
        FbxString items(row.items);
        for (int i = 0; i < items.GetTokenCount("~"); ++i)
            added.AddEnumValue(items.GetToken(i, "~").Buffer());
    }
}

template <size_t N>
void AddRows(FbxIOSettings& settings, const Row (&rows)[N])
{
    for (const Row& row : rows)
        AddRow(settings, row);
}

} // namespace

void AddImportGroups(FbxIOSettings& settings) { AddRows(settings, kImportGroups); }
void AddImportOptions(FbxIOSettings& settings) { AddRows(settings, kImportOptions); }
void AddImportFileFormatGroup(FbxIOSettings& settings) { AddRows(settings, kImportFileFormat); }
void AddExportGroups(FbxIOSettings& settings) { AddRows(settings, kExportGroups); }
void AddExportOptions(FbxIOSettings& settings) { AddRows(settings, kExportOptions); }
void AddExportFileFormatGroup(FbxIOSettings& settings) { AddRows(settings, kExportFileFormat); }

} // namespace didido
