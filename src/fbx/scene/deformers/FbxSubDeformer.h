#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxSubDeformer : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxSubDeformer(FbxManager* manager, const char* name);
    ~FbxSubDeformer() override;
    void SetMultiLayer();
    int GetMultiLayer();
    int GetSubDeformerType(int value);
    static FbxSubDeformer* Create(FbxManager* manager, const char* name);
    static FbxSubDeformer* CreateInContainer(FbxObject* container, const char* name);
};

} // namespace didido
