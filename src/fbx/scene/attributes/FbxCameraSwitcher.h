#pragma once

#include <cstdint>

#include "fbx/scene/node/FbxNodeAttribute.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxCameraSwitcher : public FbxNodeAttribute {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxCameraSwitcher(FbxManager* manager, const char* name);
    ~FbxCameraSwitcher() override;
    static FbxCameraSwitcher* Create(FbxManager* manager, const char* name);
    int GetDefaultCameraIndex();
    void SetDefaultCameraIndex(int value);
    void AddCameraName();
    FbxString GetCameraName();
    int GetCameraNameCount();
    void ClearCameraNames();
};

} // namespace didido
