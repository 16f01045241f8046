#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxGeometry.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxNurbs : public FbxGeometry {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxNurbs(FbxManager* manager, const char* name);
    ~FbxNurbs() override;
    void Reset();
    void SetOrder(int value);
    void SetStep(int value);
    void SetSurfaceMode(int value);
    int GetUKnotCount();
    int GetVKnotCount(int andTheSameOn);
    FbxVector4 GetUKnotVector();
    FbxVector4 GetVKnotVector(int andTheSameOn);
    int GetUSpanCount();
    int GetVSpanCount(int andTheSameOn);
    void SetApplyFlipUV();
    int GetApplyFlipUV(int andTheSameOn);
    void SetApplyFlipLinks();
    int GetApplyFlipLinks(int andTheSameOn);
    FbxVector4 GetUMultiplicityVector();
    FbxVector4 GetVMultiplicityVector();
    void InitControlPoints(int orTheSurfaceS);
    static FbxNurbs* Create(FbxManager* manager, const char* name);
};

} // namespace didido
