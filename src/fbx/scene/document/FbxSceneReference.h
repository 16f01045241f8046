#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxSceneReference : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxSceneReference(FbxManager* manager, const char* name);
    ~FbxSceneReference() override;
};

} // namespace didido
