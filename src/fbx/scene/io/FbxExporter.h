#pragma once

#include <cstdint>

#include "fbx/scene/io/FbxIOBase.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxExporter : public FbxIOBase {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxExporter(FbxManager* manager, const char* name);
    ~FbxExporter() override;
    void Construct(const FbxObject* from) override;
    static void Initialize(const char* fileNameForm);
    void SetIOSettings(int twoArgumentForm);
    static FbxExporter* Create(FbxManager* manager, const char* name);
    static FbxExporter* CreateInContainer(FbxObject* container, const char* name);
    void Destruct(bool recursive) override;
    static bool Initialize(const char* fileName, const char* fileFormatInt, FbxIOSettings* ioSettings);
    void SetIOSettings(FbxIOSettings* ioSettings, int releaseOnlyFalse);
    static bool Initialize(FbxStream* stream, FbxStream* streamData, const char* fileFormatInt, FbxIOSettings* ioSettings);
    void* GetIOSettings();
    void SetDefaultRenderResolution(const char* cameraName, int resolutionMode, double widthDouble, double heightDouble);
    void ResetWriteOptions();
    bool Export(FbxDocument* document, bool nonBlockingBool);
    bool IsExporting(bool* resultBool);
    int GetProgress(FbxStatus* statusText, int mayBeNull);
    int GetFileFormat(int theStoredNumber);
    bool IsFBX(int theRegistrySFbxiopluginregistry);
    int GetCurrentWritableVersions(int theRegistrySVersion);
    int GetFileHeaderInfo();
    void Reset(int closeTheWriter, FbxStatus* clearTheStatus, int resetTheDefaultRender, FbxStream* forgetTheStreamAnd);
    bool ExportToFieldFile(FbxDocument* document, const char* fieldFile);
    void SetFileExportVersion(int value);
};

} // namespace didido
