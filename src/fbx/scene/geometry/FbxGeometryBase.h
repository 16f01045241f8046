#pragma once

#include <cstdint>

#include "fbx/scene/geometry/FbxLayerContainer.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxGeometryBase : public FbxLayerContainer {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    void ComputeBBox();
    ~FbxGeometryBase() override;
    void InitControlPoints(int count);
    void SetControlPointAt(int position, int index);
    void SetControlPointAt(int position, const FbxVector4& normal, int index, int searchnormal);
    FbxVector4 GetControlPointAt(int index);
    void SetControlPointNormalAt(const FbxVector4& normal, int index, int searchnormal);
    FbxVector4 GetControlPoints(FbxStatus* status, int ignored);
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
    void SetControlPointAt(int theLibraryReallocatesTo);
    int GetElementSmoothingCount();
    int GetElementSmoothing(int f);
    void SetControlPointAt(const FbxVector4& a25point, int index, int growsTheArrayWhen);
    void SetControlPointWithNormalAt();
    int GetControlPointsCount(int a29);
    FbxVector4 GetControlPoints(int a30);
    void Compact() override;
    void ConstructProperties(bool forceSet) override;
    FbxObject& Copy(const FbxObject& object) override;
    FbxGeometryBase();
};

} // namespace didido
