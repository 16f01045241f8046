#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxSurfaceMaterial : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxSurfaceMaterial(FbxManager* manager, const char* name);
    ~FbxSurfaceMaterial() override;
    static FbxSurfaceMaterial* Create(FbxManager* manager, const char* name);
    static FbxSurfaceMaterial* CreateInContainer(FbxObject* container, const char* name);
    void ConstructProperties(bool forceSet) override;
};

} // namespace didido
