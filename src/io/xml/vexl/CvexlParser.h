#pragma once
#include "io/xml/CxmlParser.h"

class CvexlDocument;

// Parser of the scene-description format: each element read is turned into
// its typed class through the creation operation of its tag; unknown tags
// and attributes stay generic and are written back unchanged. The target
// document must be a CvexlDocument.
class CvexlParser : public CxmlParser {
public:
    CvexlParser();
    ~CvexlParser() override;

    CxmlElement* CreateElement(CxmlElement* element, CxmlElement* parent) override;

    CxmlElement* CreateProject(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateCameraResponse(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateCameraDistortion(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateFunc(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateXref(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateExif(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateLocator(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreatePosition(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateColor(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateCalibrationSystem(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateReferenceSystem(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateReferenceDistance(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateReferenceAxis(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreatePointRelation(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateCameraConstraint(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateCameraInfo(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateShot(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateTimeRange(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateImagePlane(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateMaskPlane(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateTexturePlane(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateDepthPlane(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateImageFrame(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateMarker(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateTrackingPattern(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateTrackingArea(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateRectangle(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateContourMask(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateURLAddress(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateEqualizationFunction(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreatePairEqualizationFunc(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateLookupTable(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateCameraFrame(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateHotSpot(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateRenderArea(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateMosaic(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateStitching(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateHorizon(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreatePanorama(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateRuler(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateSceneObject(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateLine(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateCompactMesh(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateMesh(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateVertex(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateNormal(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateTextureCoordinate(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateFace(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateSharpEdge(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateMaterialGroup(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateMaterial(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateTextureMap(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateTransform(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateTranslation(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateRotation(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateRotationPivot(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateRotationCompensation(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateRotationAxis(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateScaling(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateScalingPivot(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateScalingCompensation(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreatePreferences(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateExportPreferences(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateIntegerValue(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateBooleanValue(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateRealValue(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateStringValue(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateColorValue(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateBinaryObject(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateAnimationPath(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateMappingGroup(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateFaceGroup(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateChunk(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateCluster(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateBoundingBox(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateKeyPoint(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateKeyGroup(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateTrack(CxmlElement* element, CxmlElement* parent);
    CxmlElement* CreateGis(CxmlElement* element, CxmlElement* parent);

private:
    CvexlDocument* GetVexlDocument() const;
};
