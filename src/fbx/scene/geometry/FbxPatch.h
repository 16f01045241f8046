#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxGeometry.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxPatch : public FbxGeometry {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxPatch(FbxManager* manager, const char* name);
    ~FbxPatch() override;
    void Reset();
    void InitControlPoints();
    static FbxPatch* Create(FbxManager* manager, const char* name);
    void SetStep(int value);
    void SetClosed();
    void SetUCapped();
    void SetVCapped();
    void SetSurfaceMode(int value);
};

} // namespace didido
