#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxConstraint : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxConstraint(FbxManager* manager, const char* name);
    ~FbxConstraint() override;
    void ConstructProperties(bool forceSet) override;
    int GetConstrainedObject();
    int GetConstraintSourceCount();
    int GetConstraintSource();
    static FbxConstraint* Create(FbxManager* manager, const char* name);
    static FbxConstraint* CreateInContainer(FbxObject* container, const char* name);
    FbxString GetWeightPropertyName(FbxObject* object);
    double GetSourceWeight(int constraint, FbxObject* source);
    void SetSourceWeight(int constraint, FbxObject* source, double weight);
    int GetConstraintType(int a6);
    void SetSourceWeight(double value);
    int GetConstraintType(int a1, int a2or3);
};

} // namespace didido
