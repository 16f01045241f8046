#pragma once

#include <cstdint>

#include "fbx/scene/shading/FbxSurfaceMaterial.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxSurfaceLambert : public FbxSurfaceMaterial {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxSurfaceLambert(FbxManager* manager, const char* name);
    ~FbxSurfaceLambert() override;
    static FbxSurfaceLambert* Create(FbxManager* manager, const char* name);
    static FbxSurfaceLambert* CreateInContainer(FbxObject* container, const char* name);
    void SetLambertShadingModel();
    void ConstructProperties(bool forceSet) override;
};

} // namespace didido
