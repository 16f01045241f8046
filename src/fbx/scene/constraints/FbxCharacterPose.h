#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxCharacterPose : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxCharacterPose(FbxManager* manager, const char* name);
    ~FbxCharacterPose() override;
    static FbxCharacterPose* Create(FbxManager* manager, const char* name);
    FbxPose* GetPoseScene();
    FbxCharacter* GetCharacter();
    FbxObject& Copy(const FbxObject& object) override;
    FbxObject* Clone(int cloneType = eDeepClone, FbxObject* container = nullptr, FbxCloneSet* cloneSet = nullptr) const override;
    void Construct(const FbxObject* from) override;
    void Destruct(bool recursive) override;
    static FbxCharacterPose* CreateInContainer(FbxObject* container, const char* name);
    FbxNode* GetRootNode();
    void Reset();
    FbxVector4 GetOffset();
    FbxVector4 GetLocalPosition();
    FbxVector4 GetGlobalPosition();
    void ReplacePoseScene(FbxScene* scene);
};

} // namespace didido
