#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxDeformer : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxDeformer(FbxManager* manager, const char* name);
    ~FbxDeformer() override;
    void SetMultiLayer();
    int GetMultiLayer();
    int GetDeformerType(int value);
    static FbxDeformer* Create(FbxManager* manager, const char* name);
    static FbxDeformer* CreateInContainer(FbxObject* container, const char* name);
};

} // namespace didido
