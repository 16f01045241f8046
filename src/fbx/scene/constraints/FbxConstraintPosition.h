#pragma once

#include <cstdint>

#include "fbx/scene/constraints/FbxConstraint.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxConstraintPosition : public FbxConstraint {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxConstraintPosition(FbxManager* manager, const char* name);
    ~FbxConstraintPosition() override;
    static FbxConstraintPosition* Create(FbxManager* manager, const char* name);
    static FbxConstraintPosition* CreateInContainer(FbxObject* container, const char* name);
    void AddConstraintSource();
    void RemoveConstraintSource(int positionConstraintOnly);
    int GetConstraintSourceCount(int slot25);
    int GetConstraintSource(int slot26);
    void SetConstrainedObject();
    int GetConstrainedObject(int slot24);
};

} // namespace didido
