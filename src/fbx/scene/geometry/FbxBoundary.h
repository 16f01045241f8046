#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxGeometry.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxBoundary : public FbxGeometry {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxBoundary(FbxManager* manager, const char* name);
    ~FbxBoundary() override;
    void CopyCurves();
    static FbxBoundary* Create(FbxManager* manager, const char* name);
    void AddCurve();
    int GetCurveCount();
    int GetCurve();
    void ClearCurves();
    bool IsCounterClockwise();
    void ResetOuterBoundary();
    bool IsValid(bool continuityFlagC);
    bool IsPointInside(const FbxVector4& pointP);
    void SegmentsIntersect(int p1, int p2, int p3, int p4);
    void FindInteriorPoint(const FbxVector4& pointJustInsideThe);
};

} // namespace didido
