#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxGeometry.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxNurbsSurface : public FbxGeometry {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxNurbsSurface(FbxManager* manager, const char* name);
    ~FbxNurbsSurface() override;
    static FbxNurbsSurface* Create(FbxManager* manager, const char* name);
    void Reset();
    void SetOrder(int value);
    void SetStep(int value);
    void SetSurfaceMode(int value);
    void SetFlipNormals(const FbxVector4& value);
    FbxVector4 GetFlipNormals();
    bool IsRational();
    void AddCurveOnSurface();
    int GetCurveOnSurface();
    int GetCurveOnSurfaceCount();
    void RemoveCurveOnSurface();
    void InitControlPoints(double uCountCu, double uTypeTu, double vCountCv, double vTypeTv);
    bool IsValidKnots(int fiveEqualKnots);
};

} // namespace didido
