#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxImplementation : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxImplementation(FbxManager* manager, const char* name);
    ~FbxImplementation() override;
    static FbxImplementation* Create(FbxManager* manager, const char* name);
    int GetConstants();
    int GetRootTable();
    int GetTableCount();
    int GetTable();
    FbxString GetTableByTargetName();
    int GetTableByTargetType();
    int GetBindingOperatorCount();
    int GetOperator();
    void AddNewTable(const char* targetNameN, double targetTypeT);
    void AddNewBindingOperator(const char* targetNameN, const char* functionNameF);
};

} // namespace didido
