#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxAnimEvaluator : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxAnimEvaluator(FbxManager* manager, const char* name);
    ~FbxAnimEvaluator() override;
    FbxPropertyEvalRecord* GetPropertyEvalState(const FbxProperty& property, FbxTime time, bool force = false);
    FbxPropertyValue& GetPropertyValue(const FbxProperty& property, FbxTime time, bool force = false);
    FbxAnimCurveNode* GetPropertyCurveNode(const FbxProperty& property, FbxAnimLayer* layer);
    void ResetCaches();
    bool GetPropertyValueTyped(const FbxProperty& property, void* out, int type, FbxTime time, bool force = false);
    void Construct(const FbxObject* from) override;
    void CachedCurveNode();
    void PropertyRecordAt();
    void PropertyValueAt();
    void InvalidateNode();
    void InvalidateProperty();
    void NodeLocalScalingAt();
    void NodeLocalRotationAt();
    void NodeLocalTranslationAt();
    void EvaluateNodeTransform();
    void EvaluatePropertyValue();
    void NodeGlobalTransformAt();
    void NodeLocalTransformAt();
    void NodeRecordAt();
    void StateAtTime();
    void ClampTimeToCurrentStack();
    void ComputeLocalTRSFromGlobal();
};

} // namespace didido
