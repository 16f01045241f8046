#pragma once

#include <cstdint>

#include "fbx/scene/constraints/FbxConstraint.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxConstraintSingleChainIK : public FbxConstraint {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxConstraintSingleChainIK(FbxManager* manager, const char* name);
    ~FbxConstraintSingleChainIK() override;
    void ConstructProperties(bool forceSet) override;
    static FbxConstraintSingleChainIK* Create(FbxManager* manager, const char* name);
    static FbxConstraintSingleChainIK* CreateInContainer(FbxObject* container, const char* name);
    void AddConstraintSource();
    int GetConstraintSourceCount();
    int GetConstraintSource();
    double GetConstraintSourceWeight();
    void SetFirstJointObject();
    int GetFirstJointObject();
    void SetEndJointObject();
    int GetEndJointObject();
    void SetEffectorObject();
    int GetEffectorObject();
};

} // namespace didido
