#pragma once

#include <cstdint>

#include "fbx/scene/shading/FbxTexture.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLayeredTexture : public FbxTexture {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxLayeredTexture(FbxManager* manager, const char* name);
    ~FbxLayeredTexture() override;
    static FbxLayeredTexture* Create(FbxManager* manager, const char* name);
    static FbxLayeredTexture* CreateInContainer(FbxObject* container, const char* name);
    void SetTextureBlendMode(int value);
    int GetTextureBlendMode();
    void SetTextureAlpha();
    int GetTextureAlpha();
    bool ConnectNotify(const FbxConnectEvent& event) override;
    FbxObject& Copy(const FbxObject& object) override;
    bool IsEqual(int other);
};

} // namespace didido
