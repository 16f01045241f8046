#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxGeometry.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxTrimNurbsSurface : public FbxGeometry {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxTrimNurbsSurface(FbxManager* manager, const char* name);
    ~FbxTrimNurbsSurface() override;
    void SetNurbsSurface(FbxNurbsSurface* value);
    void BeginRegion();
    void EndRegion();
    static FbxTrimNurbsSurface* Create(FbxManager* manager, const char* name);
    FbxNurbsSurface* GetNurbsSurface();
    int GetRegionCount();
    int GetBoundaryCount();
    FbxBoundary* GetBoundary();
    int GetBoundaryAt();
    void AddBoundary(int boundary);
    void RebuildRegions(const char* afterReadingAFile);
    void CopyBoundaries(int other);
    void ClearBoundaries(int thisSurfaceSBoundaries);
    bool IsValid(int regionR, bool continuityFlagC);
};

} // namespace didido
