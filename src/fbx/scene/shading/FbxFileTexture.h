#pragma once

#include <cstdint>

#include "fbx/scene/shading/FbxTexture.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxFileTexture : public FbxTexture {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxFileTexture(FbxManager* manager, const char* name);
    ~FbxFileTexture() override;
    static FbxFileTexture* Create(FbxManager* manager, const char* name);
    static FbxFileTexture* CreateInContainer(FbxObject* container, const char* name);
    FbxString GetFileName();
    FbxString GetRelativeFileName();
    void SetMediaName(const char* value);
    FbxString GetMediaName();
    void SetMaterialUse();
    int GetMaterialUse();
    void Reset();
    void Construct(const FbxObject* from) override;
    void ConstructProperties(bool forceSet) override;
    void SetFileName(const char* text);
    void SetRelativeFileName(const char* text);
    FbxObject& Copy(const FbxObject& object) override;
    bool IsEqual(int other);
};

} // namespace didido
