#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxGeometry.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxMesh : public FbxGeometry {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxMesh(FbxManager* manager, const char* name);
    ~FbxMesh() override;
    void MergeDuplicatePoints();
    bool IsAllTriangles() const;
    bool GenerateNormals(int overwriteTrue, const FbxVector4& perControlPointTrue, int clockwiseFalse);
    void EndPolygon();
    int GetSmoothness();
    void SetSmoothness();
    int GetPreviewDivisionLevels();
    int GetRenderDivisionLevels();
    void SetRenderDivisionLevels();
    int GetDisplaySubdivisions();
    void SetDisplaySubdivisions();
    int GetBoundaryRule();
    void SetBoundaryRule();
    int GetPreserveBorders();
    void SetPreserveBorders();
    int GetPreserveHardEdges();
    void SetPreserveHardEdges();
    int GetPropagateEdgeHardness();
    void SetPropagateEdgeHardness();
    static FbxMesh* Create(FbxManager* manager, const char* name);
    static FbxMesh* CreateInContainer(FbxObject* container, const char* name);
    void Reset();
    void BeginPolygon(int material = -1, int texture = -1, int group = -1, bool legacy = true);
    void BeginPolygonWithTextures(int material, const int* textures);
    void AddPolygon(int index, int uvIndex = -1);
    int GetPolygonSize(int polygon) const;
    int GetPolygonGroup(int polygon) const;
    int GetPolygonVertex(int polygon, int position) const;
    int GetPolygonStart(int polygon) const;
    int* GetPolygonVertices() const;
    bool GetPolygonVertexElementIndex(int element, int polygon, int position, int* index);
    bool GetPolygonVertexElementValue(int element, int polygon, int position, double* value, int allowunmapped);
    bool GetPolygonVertexNormal(int polygon, int position, const FbxVector4& normal);
    bool GetAllPolygonVertexNormals(int* arrayOfFbxvector4);
    bool GetPolygonVertexUV(int polygon, int position, int uvsetname, int* uv, int* unmapped);
    bool GetAllPolygonVertexUVs(int uvsetname, int* arrayOfFbxvector2, int* outArrayOfInt32);
    void SetPreviewDivisionLevels(int a3);
    void Construct(const FbxObject* from) override;
    void Destruct(bool recursive) override;
    void ContentClear() override;
    FbxObject& Copy(const FbxObject& object) override;
    void Compact() override;
    void BuildEdges();
    int GetEdgeCount();
    int GetEdgePolygon(int edge);
    int FindEdge(int startpoint, int endpoint, int* reversed, int existingedgecount);
    int GetEdgeVertices(int edge, int* start, int* end);
    void BeginEdgeVertexQueries();
    void EndEdgeVertexQueries();
    void BeginEdgeOfPolygonVertexQueries();
    void BeginEdgeEditing();
    void EndEdgeOfPolygonVertexQueries();
    void EndEdgeEditing();
    int GetEdgeOfPolygonVertex(int polygon, int position);
    int AddEdge(int startpoint, int endpoint, int checkexisting);
    int SetEdge(int newLastIndex, int startpoint, int endpoint, int aFalse, int a1);
    int AddEdgeOfPolygonVertex(int polygon, int position);
    bool SetEdgeToPolygonVertex(int edge, int polygon, int position);
    int RemoveEdges(int sortedEdgeIndices);
    void ComputeEdgePolygonConnectivity(int* edgeToPolygonsTable, int* polygonToEdgesTable);
    void FindEdge(int a, int b);
    void FindEdge(int a, int b, int n);
    int RemovePolygon(int polygon);
    bool FindBadPolygons(int* listOfInt32, int stopatfirst);
    bool HasBadPolygons();
    int RemoveBadPolygons();
    bool SplitPoints(int uvchannel);
    bool FindDuplicatePoints(int* map);
    int GetUVIndex(int polygon, int position, int a14);
    void GenerateControlPointNormals(int clockwise);
    bool NormalsMatchCounterClockwise();
    bool AverageNormalsLikeReference(FbxMesh* referenceMesh);
    int GetEdgeVertices(int e);
    bool GenerateTangentsForUVSet(int uvsetname, int overwrite);
    bool GenerateTangentsForLayer(int layerindex, int overwrite);
    bool GenerateTangentsForAllUVSets(int overwrite);
    void InitUVs(int count, int channel);
    void AddUV(int uv, int channel);
    int GetUVCount(int channel);
    int GetLayerCountWithUVs();
    int GetUVChannelsOfLayer(FbxAnimLayer* layerIndex);
    void InitMaterialIndexMapping(int mapping);
    void InitTextureIndexMapping(int mapping, int channel);
    bool InitUVIndexMapping(int mapping, int channel);
    void SetUVIndex(int polygon, int position, int uvindex, int channel);
    bool GetUVArray(int* array, int channel);
    bool GetMaterialIndexArray(int* array);
    bool GetTextureIndexArray(int* array, int channel);
    int GetEdgeCrease(int edge);
    int GetEdgeCreaseArray(int* array);
    void SetEdgeCrease(int edge, double value);
    void SetEdgeCreaseArray(double values);
    int GetVertexCrease(const FbxVector4& controlPoint);
    int GetVertexCreaseArray(int* array);
    void SetVertexCrease(const FbxVector4& controlPoint, double value);
    void SetVertexCreaseArray(double values);
    int GetPolygonHole(int polygon);
    int GetPolygonHoleArray(int* array);
    void SetPolygonHole(int polygon, double value);
    void SetPolygonHoleArray(double values);
};

} // namespace didido
