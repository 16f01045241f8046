#pragma once

#include <cstdint>

#include "fbx/scene/constraints/FbxConstraint.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxConstraintAim : public FbxConstraint {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxConstraintAim(FbxManager* manager, const char* name);
    ~FbxConstraintAim() override;
    void ConstructProperties(bool forceSet) override;
    static FbxConstraintAim* Create(FbxManager* manager, const char* name);
    static FbxConstraintAim* CreateInContainer(FbxObject* container, const char* name);
    void AddConstraintSource();
    int GetConstraintSourceCount(int slot25);
    int GetConstraintSource(int slot26);
    void SetConstrainedObject();
    int GetConstrainedObject(int slot24);
    void SetWorldUpObject();
    int GetWorldUpObject();
};

} // namespace didido
