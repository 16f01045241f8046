#pragma once

#include <cstdint>

#include "fbx/scene/node/FbxNodeAttribute.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxSkeleton : public FbxNodeAttribute {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxSkeleton(FbxManager* manager, const char* name);
    ~FbxSkeleton() override;
    FbxVector4 GetLimbNodeColor();
    int GetType();
    void SetLimbNodeColor(const FbxVector4& value);
    void SetType(int value);
    static FbxSkeleton* Create(FbxManager* manager, const char* name);
    bool IsTypeSet();
    int GetDefaultType();
    double GetDefaultLimbLength();
    int GetDefaultSize();
    bool IsLimbNodeColorSet();
    FbxVector4 GetDefaultLimbNodeColor();
    bool IsRoot();
    void Reset(bool resetPropertiesFlag);
};

} // namespace didido
