#pragma once

#include <cstdint>

#include "fbx/scene/shading/FbxBindingTableBase.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxBindingTable : public FbxBindingTableBase {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxBindingTable(FbxManager* manager, const char* name);
    ~FbxBindingTable() override;
    static FbxBindingTable* Create(FbxManager* manager, const char* name);
    void ConstructProperties(bool forceSet) override;
};

} // namespace didido
