#pragma once

#include <cstdint>

#include "fbx/scene/geometry/FbxGeometryBase.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxGeometry : public FbxGeometryBase {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxGeometry(FbxManager* manager, const char* name);
    ~FbxGeometry() override;
    int GetDeformerCount(int deformerType = 0) const;
    FbxDeformer* GetDeformer(int index, int deformerType = 0, FbxStatus* status = nullptr) const;
    static FbxGeometry* Create(FbxManager* manager, const char* name);
    void AddDeformer();
    void RemoveDeformer();
    int GetSourceGeometryWeightedMap();
    int GetDestinationGeometryWeightedMapCount();
    int GetDestinationGeometryWeightedMap();
    void AddShape();
    void ClearShape();
    int GetShapeCount();
    FbxShape* GetShape();
    int GetDeformPercentCurve();
    void SetDeformPercent();
    int GetDeformPercent();
    void SetPivot(const FbxVector4& value);
    FbxVector4 GetPivot();
    void ApplyPivot();
    void CopyPivot();
    void CopyDeformers();
    void EnsureShapeProperty();
    void MergeShapeCurveNodes();
    void PrepareShapeNamesForWrite();
    void RestoreShapeNamesAfterWrite();
    void ClearShapeNameLists();
    void Construct(const FbxObject* from) override;
    void Destruct(bool recursive) override;
    FbxObject& Copy(const FbxObject& object) override;
};

} // namespace didido
