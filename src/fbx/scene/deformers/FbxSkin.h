#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxDeformer.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxSkin : public FbxDeformer {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxSkin(FbxManager* manager, const char* name);
    ~FbxSkin() override;
    int GetClusterCount() const;
    FbxCluster* GetCluster(int index) const;
    static FbxSkin* Create(FbxManager* manager, const char* name);
    void SetDeformAccuracy();
    int GetDeformAccuracy();
    void SetGeometry(FbxGeometry* value);
    FbxGeometry* GetGeometry();
    void AddCluster();
    void RemoveCluster();
    void SetSkinningType(int value);
    int GetSkinningType();
    void AddControlPointIndex();
    int GetControlPointIndicesCount();
    int GetControlPointIndices();
    int GetControlPointBlendWeights();
    void SetControlPointIWCount(int value);
};

} // namespace didido
