#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxControlSetPlug : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxControlSetPlug(FbxManager* manager, const char* name);
    ~FbxControlSetPlug() override;
    static FbxControlSetPlug* Create(FbxManager* manager, const char* name);
    static FbxControlSetPlug* CreateInContainer(FbxObject* container, const char* name);
    void ConstructProperties(bool forceSet) override;
    void Construct(const FbxObject* from) override;
    bool GetTypeFlagList(int theListControlsetplug);
};

} // namespace didido
