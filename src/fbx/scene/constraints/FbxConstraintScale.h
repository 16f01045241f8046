#pragma once

#include <cstdint>

#include "fbx/scene/constraints/FbxConstraint.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxConstraintScale : public FbxConstraint {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxConstraintScale(FbxManager* manager, const char* name);
    ~FbxConstraintScale() override;
};

} // namespace didido
