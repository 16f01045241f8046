#pragma once

#include <cstdint>

#include "fbx/scene/shading/FbxSurfaceLambert.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxSurfacePhong : public FbxSurfaceLambert {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxSurfacePhong(FbxManager* manager, const char* name);
    ~FbxSurfacePhong() override;
    static FbxSurfacePhong* Create(FbxManager* manager, const char* name);
    static FbxSurfacePhong* CreateInContainer(FbxObject* container, const char* name);
    void SetPhongShadingModel();
    void ConstructProperties(bool forceSet) override;
};

} // namespace didido
