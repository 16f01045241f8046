#pragma once

#include <cstdint>

#include "fbx/scene/constraints/FbxConstraint.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxConstraintParent : public FbxConstraint {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxConstraintParent(FbxManager* manager, const char* name);
    ~FbxConstraintParent() override;
    void ConstructProperties(bool forceSet) override;
    static FbxConstraintParent* Create(FbxManager* manager, const char* name);
    static FbxConstraintParent* CreateInContainer(FbxObject* container, const char* name);
    int GetConstraintSourceCount(int slot25);
    int GetConstraintSource(int slot26);
    void SetConstrainedObject();
    int GetConstrainedObject(int slot24);
    void SetRotationOffset(int slot27);
    FbxVector4 GetRotationOffset();
    void AddConstraintSource(int s, double weight);
    void SetTranslationOffset(int s, int offset);
    FbxVector4 GetTranslationOffset(int s);
};

} // namespace didido
