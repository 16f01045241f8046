#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxSelectionNode : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxSelectionNode(FbxManager* manager, const char* name);
    ~FbxSelectionNode() override;
};

} // namespace didido
