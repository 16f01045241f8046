#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxTexture : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxTexture(FbxManager* manager, const char* name);
    ~FbxTexture() override;
    static FbxTexture* Create(FbxManager* manager, const char* name);
    static FbxTexture* CreateInContainer(FbxObject* container, const char* name);
    void SetTextureUse();
    int GetTextureUse();
    int GetMappingType();
    FbxVector4 GetPlanarMappingNormal();
    void SetWrapMode(int value);
    int GetWrapModeU();
    int GetWrapModeV();
    void SetBlendMode(int value);
    int GetBlendMode();
    void SetDefaultAlpha();
    int GetDefaultAlpha();
    void SetSwapUV();
    int GetSwapUV();
    void SetPremultipliedAlpha();
    int GetPremultipliedAlpha();
    void SetTranslation(const FbxVector4& value);
    int GetTranslationU();
    int GetTranslationV();
    void SetRotation(const FbxVector4& value);
    int GetRotationU();
    int GetRotationV();
    int GetRotationW();
    void SetScale(double value);
    int GetScaleU();
    int GetScaleV();
    FbxVector4 GetTranslationVector();
    FbxVector4 GetRotationVector();
    FbxVector4 GetScalingVector();
    void SetAlphaSource();
    int GetAlphaSource();
    void SetCropping();
    int GetCropping1();
    int GetCropping4();
    void SetUVTranslation(const FbxVector4& value);
    FbxVector4 GetUVTranslation();
    void SetUVScaling(const FbxVector4& value);
    FbxVector4 GetUVScaling();
    int GetTextureType();
    FbxObject& Copy(const FbxObject& object) override;
    void Construct(const FbxObject* from) override;
    void ConstructProperties(bool forceSet) override;
    bool PropertyNotify(int type, FbxProperty& property) override;
    void Reset(int noArguments);
    void SetMappingType(int type);
    void SetPlanarMappingNormal(const FbxVector4& normal);
    bool IsEqual(int other);
    void Reset();
};

} // namespace didido
