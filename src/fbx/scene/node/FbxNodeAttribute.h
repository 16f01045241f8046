#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxNodeAttribute : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxNodeAttribute(FbxManager* manager, const char* name);
    ~FbxNodeAttribute() override;
    int GetAttributeType();
    static FbxNodeAttribute* Create(FbxManager* manager, const char* name);
    static FbxNodeAttribute* CreateInContainer(FbxObject* container, const char* name);
    int GetNodeCount();
    FbxNode* GetNode(int i);
    void ConstructProperties(bool forceSet) override;
};

} // namespace didido
