#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxGeometry.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxProceduralGeometry : public FbxGeometry {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxProceduralGeometry(FbxManager* manager, const char* name);
    ~FbxProceduralGeometry() override;
    static FbxProceduralGeometry* Create(FbxManager* manager, const char* name);
};

} // namespace didido
