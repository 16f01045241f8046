#pragma once

#include <cstdint>

#include "fbx/scene/shading/FbxTexture.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxProceduralTexture : public FbxTexture {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxProceduralTexture(FbxManager* manager, const char* name);
    ~FbxProceduralTexture() override;
    static FbxProceduralTexture* Create(FbxManager* manager, const char* name);
    void ConstructProperties(bool forceSet) override;
    FbxObject& Copy(const FbxObject& object) override;
    void SetBlob(int blob);
    int GetBlob();
    bool IsEqual(int other);
};

} // namespace didido
