#pragma once

#include <cstdint>

#include "fbx/scene/node/FbxNodeAttribute.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxMarker : public FbxNodeAttribute {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxMarker(FbxManager* manager, const char* name);
    ~FbxMarker() override;
    static FbxMarker* Create(FbxManager* manager, const char* name);
    int GetType();
    void Reset();
    FbxVector4 GetDefaultColor();
    void SetDefaultColor(const FbxVector4& value);
    int GetDefaultOcclusion();
    void SetDefaultOcclusion();
    FbxVector4 GetDefaultIKReachTranslation();
    void SetDefaultIKReachTranslation(const FbxVector4& value);
    FbxVector4 GetDefaultIKReachRotation();
    void SetDefaultIKReachRotation(const FbxVector4& value);
    int GetDefaultIKPull();
    void SetDefaultIKPull();
    int GetDefaultIKPullHips();
    void SetDefaultIKPullHips();
    int GetOcclusion();
    FbxVector4 GetIKReachTranslation();
    FbxVector4 GetIKReachRotation();
    int GetIKPull();
    int GetIKPullHips();
    void SetType(double newTypeT);
};

} // namespace didido
