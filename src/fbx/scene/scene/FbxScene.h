#pragma once

#include <cstdint>

#include "fbx/scene/document/FbxDocument.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxScene : public FbxDocument {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxScene(FbxManager* manager, const char* name);
    ~FbxScene() override;
    void Destruct(bool recursive) override;
    FbxAnimEvaluator* GetAnimationEvaluator();
    FbxAnimStack* GetCurrentAnimationStack();
    FbxGlobalSettings& GetGlobalSettings();
    FbxNode* GetRootNode() const;
    int GetPoseCount() const;
    FbxPose* GetPose(int index) const;
    bool AddPose(FbxPose* pose);
    static FbxScene* Create(FbxManager* manager, const char* name);
    static FbxScene* CreateInContainer(FbxObject* container, const char* name);
    void DestroyDeep();
    void AddTakeTimeWarpSet(const char* takeName);
    int GetTakeTimeWarpSet(const char* takeName);
    void Construct(const FbxObject* from) override;
    FbxNode* FindNodeByName(const FbxString& name);
    int GetNodeCountOnNurbsSurfaces();
    int GetClassIdForAttributeType(int value);
    void SetAnimationEvaluator(FbxAnimEvaluator* evaluator);
    void SetCurrentAnimationStack(FbxAnimStack* stack);
    void LinkLayerTexturesToNodes();
    void LinkLayerMaterialsToNodes();
    void FillTextureElementsFromNodes();
    void FillMaterialElementsFromNodes();
    void RemapIndexedMaterialElements();
    void SyncShowOfSharedAttributes();
    bool ComputeBoundingBox(int minOut, int maxOut, const FbxVector4& centerOutFourDouble, bool selectedOnlyFlagBool, FbxTime timeFbxtime);
    void RegenerateMeshNormals();
    void DetachNurbsCurveAttributes();
    void RepairLegacySkeletonInheritance(FbxNode* node);
    void BakeRrsScaling(FbxNode* node, FbxIOSettings* ioSettingsFbxiosettings);
    bool SetCurveNodeChannelValue(FbxAnimCurveNode* curveNode, int channelIndex, double value);
    void Clear(int collectionSlot23);
    bool ComputeVisibleBounds(int* min, int* max, int* center, bool selectedOnly, FbxTime time);
    static void CreateCharacter();
    FbxCharacter* GetCharacter();
    FbxAnimEvaluator* GetEvaluator();
    void SetEvaluator(FbxAnimEvaluator* value);
    bool IsFbxRootNode();
    static void CreateAnimCurve(const char* emptyName);
    void BakeFbxRootNodes();
    void ConvertWithFbxRootNode();
    void FindAnimStack();
    static void CreateAnimCurve(FbxScene* scene, const char* name);
};

} // namespace didido
