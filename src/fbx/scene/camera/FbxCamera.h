#pragma once

#include <cstdint>

#include "fbx/scene/node/FbxNodeAttribute.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxCamera : public FbxNodeAttribute {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    void Reset();
    ~FbxCamera() override;
    static FbxCamera* Create(FbxManager* manager, const char* name);
    static FbxCamera* CreateInContainer(FbxObject* container, const char* name);
    int GetAttributeType();
    FbxObject& Copy(const FbxObject& object) override;
    void ConstructProperties(bool forceSet) override;
    void SetBackgroundMediaName(const char* value);
    FbxString GetBackgroundMediaName();
    void SetBackgroundTextureName(const char* value);
    FbxString GetBackgroundTextureName();
    void SetForegroundMediaName(const char* value);
    FbxString GetForegroundMediaName();
    void SetForegroundTextureName(const char* value);
    FbxString GetForegroundTextureName();
    void SetForegroundTexture(FbxTexture* texture);
    FbxString GetForegroundTexture();
    void SetBackgroundAlphaTreshold();
    int GetBackgroundAlphaTreshold();
    void SetBackPlateFitImage();
    int GetBackPlateFitImage();
    void SetBackPlateCrop();
    int GetBackPlateCrop();
    void SetBackPlateCenter();
    int GetBackPlateCenter();
    void SetBackPlateKeepRatio(double value);
    double GetBackPlateKeepRatio();
    void SetShowFrontplate();
    int GetShowFrontplate();
    void SetFrontPlateFitImage();
    int GetFrontPlateFitImage();
    void SetFrontPlateCrop();
    int GetFrontPlateCrop();
    void SetFrontPlateCenter();
    int GetFrontPlateCenter();
    void SetFrontPlateKeepRatio(double value);
    double GetFrontPlateKeepRatio();
    void SetForegroundOpacity();
    int GetForegroundOpacity();
    void SetBackPlaneDistanceMode(int value);
    int GetBackPlaneDistanceMode();
    void SetFrontPlaneDistance(double value);
    double GetFrontPlaneDistance();
    void SetFrontPlaneDistanceMode(int value);
    int GetFrontPlaneDistanceMode();
    void SetViewFrustumFrontPlaneMode(int value);
    int GetViewFrustumFrontPlaneMode();
    void SetViewFrustumBackPlaneMode(int value);
    int GetViewFrustumBackPlaneMode();
    void SetViewCameraToLookAt();
    int GetViewCameraToLookAt();
    void SetViewFrustumNearFarPlane();
    int GetViewFrustumNearFarPlane();
    void ComputeFocalLength();
    void SetFormat(const char* formatInt);
    int GetFormat();
    int GetAspectRatioMode();
    double GetPixelRatio();
    double GetNearPlane();
    void SetFarPlane(double distanceDouble);
    double GetFarPlane();
    int GetFilmFormat();
    int GetApertureMode();
    void SetApertureHeight(double value);
    void SetSqueezeRatio(double valueDouble);
    double GetApertureWidth();
    double GetApertureHeight();
    double GetSqueezeRatio();
    void SetAspect(int mode, double width, double height);
    void SetPixelRatio(int ratio);
    void SetNearPlane(double distance);
    void SetFilmFormat(const char* format);
    void SetApertureWidth(double width);
    void ComputeFieldOfView(double focalLength);
    FbxVector4 EvaluatePosition(FbxTime time);
    FbxVector4 EvaluateUpVector(int position, int lookAtPosition, FbxTime time);
    FbxAffineMatrix ComputeProjectionMatrix(double widthInt, double heightInt, bool useHeightBool);
    FbxVector4 ComputePixelRayDirection(double xFloat, double yFloat, double widthFloat, double heightFloat, FbxTime time);
    bool IsBoundingBoxInView(const FbxAffineMatrix& clipMatrix, const FbxAffineMatrix& viewMatrix, int eightCornerPoints);
    void EvaluateLookAtPosition(FbxTime time);
    void ComputeProjectionWithRotation(double width, double height, int m);
    void ComputeProjectionMatrix(double widthAndHeightTruncated, double useHeightWidthHeight);
    bool IsPointInView(int c, double v, int p);
    void EvaluateUpVector(int alsoWhenReachedThrough);
    FbxCamera();
    FbxVector4 ComputeScreenRay(int x, int y, double viewportWidth, double viewportHeight, FbxTime time);
    bool GetTypeFlagList(int slot20);
    void RemoveComponentAlong();
    void PixelAspectFromScreen();
};

} // namespace didido
