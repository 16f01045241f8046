#pragma once

#include <cstdint>

#include "fbx/scene/constraints/FbxConstraint.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxConstraintCustom : public FbxConstraint {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxConstraintCustom(FbxManager* manager, const char* name);
    ~FbxConstraintCustom() override;
    static FbxConstraintCustom* Create(FbxManager* manager, const char* name);
    static FbxConstraintCustom* CreateInContainer(FbxObject* container, const char* name);
};

} // namespace didido
