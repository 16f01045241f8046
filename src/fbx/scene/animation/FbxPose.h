#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxPose : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxPose(FbxManager* manager, const char* name);
    ~FbxPose() override;
    static FbxPose* Create(FbxManager* manager, const char* name);
    void SetIsBindPose(bool isBindPose);
    int Add(FbxNode* node, const FbxMatrix4x4& matrix, bool localMatrix = false, bool multipleBindPose = true);
    bool IsLocalMatrix(int index) const;
    FbxNode* GetNode(int index) const;
    const FbxMatrix4x4& GetMatrix(int index) const;
    void RefreshNodes();
    int GetEntry();
    FbxString GetNodeName();
    void Find();
    void CollectPosesOfKind();
    int GetPosesContaining();
    int GetBindPosesContaining();
    int GetRestPosesContaining();
    int GetPosesContainingInManager();
    int GetBindPosesContainingInManager();
    int GetRestPosesContainingInManager();
    void Remove(int index);
    void FindByName(int record, int flags);
    void CheckBindPose();
    void CheckBindPoseCollect();
    void CheckBindPoseToLog();
    void CheckBindPoseCore();
    bool IsBindPose() const;
    int GetCount() const;
};

} // namespace didido
