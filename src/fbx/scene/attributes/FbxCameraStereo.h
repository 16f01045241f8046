#pragma once

#include <cstdint>

#include "fbx/scene/camera/FbxCamera.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxCameraStereo : public FbxCamera {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxCameraStereo(FbxManager* manager, const char* name);
    ~FbxCameraStereo() override;
    static FbxCameraStereo* Create(FbxManager* manager, const char* name);
    int GetLeftCamera();
    int GetRightCamera();
    void SetRightCamera();
    FbxAffineMatrix GetLeftCameraLocalMatrix();
    FbxAffineMatrix GetRightCameraLocalMatrix();
    FbxAffineMatrix GetLeftCameraGlobalMatrix();
    FbxAffineMatrix GetRightCameraGlobalMatrix();
    void ComputeLeftFilmOffset();
    void ComputeRightFilmOffset();
    void ConnectProperties();
    void Reset();
    void SetLeftCamera(int andDididoFbxcamerastereoSetrightcamera);
};

} // namespace didido
