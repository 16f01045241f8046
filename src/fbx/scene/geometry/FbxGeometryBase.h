#pragma once

#include <cstdint>

#include "fbx/scene/geometry/FbxLayerContainer.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxGeometryBase : public FbxLayerContainer {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    void InitControlPoints(int count);
    void SetControlPointAt(const FbxVector4& position, int index);
    void SetControlPointAt(const FbxVector4& position, const FbxVector4& normal, int index, bool searchNormal = false);
    FbxVector4 GetControlPointAt(int index) const;
    int GetControlPointsCount() const;
    FbxVector4* GetControlPoints(FbxStatus* status = nullptr) const;
    int SetControlPointNormalAt(const FbxVector4& normal, int index, bool searchNormal = false);
    void ComputeBBox();
    ~FbxGeometryBase() override;
    void SetControlPointCount(int count);
    int GetMemoryUsage();
    static FbxGeometryBase* Create(FbxManager* manager, const char* name);
    static FbxGeometryBase* CreateInContainer(FbxObject* container, const char* name);
    void InitNormals(int count);
    void InitTangents(int count, int layerindex, const char* name);
    void InitBinormals(int count, int layerindex, const char* name);
    void InitTangents(FbxObject* source, int layerindex);
    void InitBinormals(FbxObject* source, int layerindex);
    bool GetNormals(int* array);
    bool GetNormalsIndices(int* array);
    FbxVector4 GetTangents();
    int GetTangentsIndices();
    FbxVector4 GetBinormals();
    int GetBinormalsIndices();
    static void CreateElementNormal();
    void RemoveElementNormal();
    FbxVector4 GetElementNormal();
    int GetElementNormalCount();
    static void CreateElementUV(const char* name, int channel);
    bool RemoveElementUV(int element);
    int GetElementUV(int index, int channel);
    int GetElementUVCount(int channel);
    FbxString GetElementUVByName(const char* name);
    int GetUVSetNames(const char* stringList);
    int GetElementSmoothingCount();
    int GetElementSmoothing(int f);
    void SetControlPointWithNormalAt();
    void Compact() override;
    void ConstructProperties(bool forceSet) override;
    FbxObject& Copy(const FbxObject& object) override;
    FbxGeometryBase();
};

} // namespace didido
