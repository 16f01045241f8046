#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxBindingTableBase : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxBindingTableBase(FbxManager* manager, const char* name);
    ~FbxBindingTableBase() override;
    static FbxBindingTableBase* Create(FbxManager* manager, const char* name);
    void AddNewEntry();
    int GetEntryCount();
    int GetEntryForSource(const char* name);
    int GetEntryForDestination(const char* name);
    FbxObject& Copy(const FbxObject& object) override;
    int GetEntry();
};

} // namespace didido
