#pragma once

#include <cstdint>

#include "fbx/scene/document/FbxCollection.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxAnimLayer : public FbxCollection {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxAnimLayer(FbxManager* manager, const char* name);
    ~FbxAnimLayer() override;
    FbxAnimCurveNode* CreateCurveNode(FbxProperty& property);
    static FbxAnimLayer* Create(FbxManager* manager, const char* name);
    void Reset();
    void SetBlendModeBypass();
    int GetBlendModeBypass();
};

} // namespace didido
