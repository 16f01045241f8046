#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxGeometry.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxNurbsCurve : public FbxGeometry {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxNurbsCurve(FbxManager* manager, const char* name);
    ~FbxNurbsCurve() override;
    bool IsRational();
    void Reset();
    static FbxNurbsCurve* Create(FbxManager* manager, const char* name);
    int GetKnotCount();
    int GetSpanCount();
    bool IsBezier();
    bool IsClamped();
    void InitControlPoints(int countC, double typeT);
    void EvaluateTessellationPoints(int array, int resolutionR);
    void TessellateCurve(int resolutionR);
};

} // namespace didido
