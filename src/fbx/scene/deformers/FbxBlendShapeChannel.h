#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxSubDeformer.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxBlendShapeChannel : public FbxSubDeformer {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxBlendShapeChannel(FbxManager* manager, const char* name);
    ~FbxBlendShapeChannel() override;
    FbxShape* GetTargetShape(int index) const;
    void AddTargetShape(FbxShape* shape, double weight);
    void ConstructProperties(bool forceSet) override;
    static FbxBlendShapeChannel* Create(FbxManager* manager, const char* name);
    static FbxBlendShapeChannel* CreateInContainer(FbxObject* container, const char* name);
    void SetBlendShapeDeformer();
    int GetBlendShapeDeformer();
    int GetTargetShapeCount() const;
    int GetTargetShapeIndex();
    int GetTargetShapeFullWeights();
    void RemoveTargetShape(FbxShape* shape);
    void SetFullWeightCount(int n);
    void Reset(int runByConstruct, int andByCopyAnd);
};

} // namespace didido
