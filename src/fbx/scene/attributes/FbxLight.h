#pragma once

#include <cstdint>

#include "fbx/scene/node/FbxNodeAttribute.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLight : public FbxNodeAttribute {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxLight(FbxManager* manager, const char* name);
    ~FbxLight() override;
    static FbxLight* Create(FbxManager* manager, const char* name);
    void SetTexture(FbxTexture* value);
    FbxTexture* GetTexture();
};

} // namespace didido
