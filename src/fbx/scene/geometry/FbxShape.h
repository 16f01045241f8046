#pragma once

#include <cstdint>

#include "fbx/scene/geometry/FbxGeometryBase.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxShape : public FbxGeometryBase {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxShape(FbxManager* manager, const char* name);
    ~FbxShape() override;
    static FbxShape* Create(FbxManager* manager, const char* name);
    FbxBlendShapeChannel* GetBlendShapeChannel();
    int GetBaseGeometry();
    int GetControlPointIndicesCount();
    int GetControlPointIndices();
    void SetControlPointIndicesCount(int value);
    void AddControlPointIndex();
    void Reset();
    void SetBlendShapeChannel(int channelC);
    void Compact() override;
};

} // namespace didido
