#pragma once

#include <cstdint>

#include "fbx/scene/animation/FbxAnimEvaluator.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxAnimEvalClassic : public FbxAnimEvaluator {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxAnimEvalClassic(FbxManager* manager, const char* name);
    ~FbxAnimEvalClassic() override;
    void Construct(const FbxObject* from) override;
    void Destruct(bool recursive) override;
    static FbxAnimEvalClassic* Create(FbxManager* manager, const char* name);
    static FbxAnimEvalClassic* CreateInContainer(FbxObject* container, const char* name);
    bool HasCurveNode(const FbxProperty& property, FbxAnimLayer* layer);
};

} // namespace didido
