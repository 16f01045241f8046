#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxGlobalSettings : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxGlobalSettings(FbxManager* manager, const char* name);
    ~FbxGlobalSettings() override;
    FbxSystemUnit GetSystemUnit() const;
    void SetOriginalSystemUnit(const FbxSystemUnit& unit);
    void TimeMarker(double plainValueTypePassed);
    static FbxGlobalSettings* Create(FbxManager* manager, const char* name);
    static FbxGlobalSettings* CreateInContainer(FbxObject* container, const char* name);
    bool SetAxisSystem(int axisSystem);
    FbxAxisSystem GetAxisSystem();
    void SetOriginalUpAxis(int axisSystem);
    int GetOriginalUpAxis();
    void SetSystemUnit(const FbxSystemUnit& unit);
    FbxSystemUnit GetOriginalSystemUnit() const;
    void SetAmbientColor(const FbxColor& fbxcolor, double takenByValue);
    FbxColor GetAmbientColor();
    bool SetDefaultCamera(const char* text);
    FbxString GetDefaultCamera();
    bool SetTimeMode(int value);
    bool SetSnapOnFrameMode(int value);
    int GetTimeMode();
    int GetSnapOnFrameMode();
    void SetTimeSpan(const FbxTimeSpan& timeSpanStart, int stop);
    FbxTime GetTimeSpan();
    bool SetCustomFrameRate(double value);
    double GetCustomFrameRate();
    int GetTimeMarkerCount();
    void AddTimeMarker(int marker, FbxStatus* status);
    void ReplaceTimeMarker(int index, int marker, FbxStatus* status);
    void RemoveAllTimeMarkers();
    bool SetCurrentTimeMarker(int index, FbxStatus* status);
    int GetCurrentTimeMarker();
    void Construct(const FbxObject* from) override;
    void ConstructProperties(bool forceSet) override;
};

} // namespace didido
