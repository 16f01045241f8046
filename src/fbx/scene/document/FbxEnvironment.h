#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxEnvironment : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxEnvironment(FbxManager* manager, const char* name);
    ~FbxEnvironment() override;
};

} // namespace didido
