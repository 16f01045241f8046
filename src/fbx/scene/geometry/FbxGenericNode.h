#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxGenericNode : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxGenericNode(FbxManager* manager, const char* name);
    ~FbxGenericNode() override;
    static FbxGenericNode* Create(FbxManager* manager, const char* name);
};

} // namespace didido
