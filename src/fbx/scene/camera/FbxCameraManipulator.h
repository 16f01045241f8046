#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxCameraManipulator : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxCameraManipulator(FbxManager* manager, const char* name);
    ~FbxCameraManipulator() override;
    static FbxCameraManipulator* Create(FbxManager* manager, const char* name);
    void ConstructProperties(bool forceSet) override;
    void EAction();
    FbxCamera* GetCamera();
    void BeginAction(int action, int x, int y);
    FbxVector4 GetCameraPosition();
    FbxAffineMatrix GetCameraRotationMatrix();
    void DoAction(int action, int dx, int dy, int dz);
    void Update(FbxTime elapsedTime, const FbxTime& dididoFbxtime);
    void FrameAll(FbxTime time);
    void CenterOnSurfacePoint(int x, int y, int cullBackFaces, FbxTime time);
    void Reset();
    void UpdateCameraRotation();
    FbxAffineMatrix ComputeLookBasis(int viewOut, int upOut, int sideOut, int position, int target, int upHint);
};

} // namespace didido
