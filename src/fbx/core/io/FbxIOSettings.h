#pragma once

#include "fbx/core/io/FbxMotionBaseOptions.h"
#include "fbx/core/object/FbxObject.h"

namespace didido {

class FbxOptionLabels;

// The settings tree of readers and writers: groups and options as child
// properties of the root, addressed by case-sensitive "|"-joined paths that
// may begin with "IOSRoot".
class FbxIOSettings : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    static FbxIOSettings* Create(FbxManager* manager, const char* name);
    static FbxIOSettings* CreateInContainer(FbxObject* container, const char* name);
    static FbxObject* CreateInstance(FbxManager& manager, const char* name, const FbxObject* from);

    FbxIOSettings(FbxManager* manager, const char* name);

    void Construct(const FbxObject* from) override;
    void ConstructProperties(bool forceSet) override;
    void Destruct(bool recursive) override;

    FbxProperty AddTopGroup(const char* name, const FbxDataType& type, const char* label = "");
    FbxProperty AddGroup(const FbxProperty& parent, const char* name, const FbxDataType& type,
                         const char* label = "", bool visible = true, bool savable = true, bool enabled = true);
    FbxProperty AddOption(const FbxProperty& parent, const char* name, const FbxDataType& type,
                          const char* label = "", const void* defaultValue = nullptr, bool visible = true,
                          bool savable = true, bool enabled = true);
    FbxProperty AddOptionWithLimits(const FbxProperty& parent, const char* name, const FbxDataType& type,
                                    const char* label, const void* defaultValue, const double* minimum,
                                    const double* maximum, bool visible = true, bool savable = true,
                                    bool enabled = true);

    FbxProperty FindOption(const char* path) const;
    FbxProperty FindOptionUnder(const FbxProperty& parent, const char* path) const;

    bool GetBoolValue(const char* path, bool defaultValue) const;
    bool SetBoolValue(const char* path, bool value);
    double GetDoubleValue(const char* path, double defaultValue) const;
    bool SetDoubleValue(const char* path, double value);
    int GetIntValue(const char* path, int defaultValue) const;
    bool SetIntValue(const char* path, int value);
    FbxTime GetTimeValue(const char* path, const FbxTime& defaultValue) const;
    bool SetTimeValue(const char* path, const FbxTime& value);
    FbxString GetStringValue(const char* path, const FbxString& defaultValue) const;
    void SetStringValue(const char* path, const FbxString& value);
    int GetEnumIndex(const char* path, int defaultValue) const;
    bool SetEnumIndex(const char* path, int index);
    FbxString GetEnumText(const char* path, const FbxString& defaultValue) const;
    int FindEnumText(const char* path, const char* text) const;
    void SelectEnumText(const char* path, const char* text);
    void RemoveEnumText(const char* path, const char* text);
    bool ClearEnumItems(const char* path);
    static bool HasEnumText(const FbxProperty& property, const char* text);
    static int IndexOfEnumText(const FbxProperty& property, const char* text, bool ignoreCase);

    bool SetOptionFlag(const char* path, uint32_t flags, bool value);
    static void SetOptionVisible(FbxProperty& property, bool recursive, bool visible);

    // Labels of options in the six user-interface languages.
    int GetUILanguageIndex() const { return mUILanguage; }
    void SetUILanguageIndex(int index) { mUILanguage = index; }
    FbxString GetLanguageLabel(const FbxProperty& option) const;
    void SetEnglishLabel(FbxProperty& option, const char* label);

    // Preset files.
    virtual bool ReadXMLFile(const FbxString& path);
    virtual bool WriteXMLFile(const FbxString& path);
    bool WriteXmlBranchFile(const FbxString& path, const char* optionPath);
    bool ReadXmlFromDocuments(const FbxString& subFolder, const FbxString& fileName);
    bool WriteXmlBranchToDocuments(const FbxString& subFolder, const FbxString& fileName, const char* optionPath);
    static FbxString GetDocumentsFolder();

    FbxMotionBaseOptions& ImportMotionOptions() { return mImportMotion; }
    FbxMotionBaseOptions& ExportMotionOptions() { return mExportMotion; }

private:
    FbxMotionBaseOptions mImportMotion;
    FbxMotionBaseOptions mExportMotion;
    int mUILanguage = 0;
};

} // namespace didido
