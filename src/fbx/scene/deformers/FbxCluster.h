#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxSubDeformer.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxCluster : public FbxSubDeformer {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxCluster(FbxManager* manager, const char* name);
    ~FbxCluster() override;
    FbxAffineMatrix& GetTransformMatrix(FbxAffineMatrix& matrix) const;
    FbxAffineMatrix& GetTransformLinkMatrix(FbxAffineMatrix& matrix) const;
    FbxNode* GetLink() const;
    const int* GetControlPointIndices() const;
    const double* GetControlPointWeights() const;
    void Reset();
    FbxNode* GetAssociateModel();
    int GetLinkMode();
    void SetTransformMatrix(const FbxAffineMatrix& matrix);
    void SetTransformLinkMatrix(const FbxAffineMatrix& matrix);
    FbxAffineMatrix& GetTransformAssociateModelMatrix(FbxAffineMatrix& matrix) const;
    void SetTransformAssociateModelMatrix(const FbxAffineMatrix& matrix);
    FbxAffineMatrix& GetTransformParentMatrix(FbxAffineMatrix& matrix) const;
    void SetTransformParentMatrix(const FbxAffineMatrix& matrix);
    const char* GetUserDataID();
    void SetUserData(int id, int data);
    static FbxCluster* Create(FbxManager* manager, const char* name);
    void SetLinkMode(int value);
    void SetLink(FbxNode* node);
    void SetAssociateModel();
    void AddControlPointIndex(int index, double weight);
    int GetControlPointIndicesCount();
    void SetControlPointIWCount(int value);
    int GetUserData();
    int GetUserDataFor();
};

} // namespace didido
