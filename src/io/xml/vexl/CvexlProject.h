#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlAnimationPath;
class CvexlBoundingBox;
class CvexlCalibrationSystem;
class CvexlCameraConstraint;
class CvexlCameraFrame;
class CvexlCameraInfo;
class CvexlChunk;
class CvexlCluster;
class CvexlExportPreferences;
class CvexlLocator;
class CvexlMappingGroup;
class CvexlMaterial;
class CvexlMosaic;
class CvexlPointRelation;
class CvexlPreferences;
class CvexlReferenceSystem;
class CvexlRuler;
class CvexlSceneObject;
class CvexlShot;
class CvexlTimeRange;
class CvexlTrack;
class CvexlXref;

// The root of a scene-description document ("VEXL"): the file-level attributes and the top-level content of a scene.
class CvexlProject : public CvexlElement {
    VEXL_ELEMENT(CvexlProject, L"VEXL")
    VEXL_TEXT(Version, L"1.4.22")
    VEXL_TEXT(Application, L"NORVEL")
    VEXL_TEXT(Path)
    VEXL_VALUE(int, Wrs, 0)
    VEXL_TEXT(Id)
    VEXL_LIST(CvexlLocator, Locator, Locators)
    VEXL_LIST(CvexlReferenceSystem, ReferenceSystem, ReferenceSystems)
    VEXL_LIST(CvexlCalibrationSystem, CalibrationSystem, CalibrationSystems)
    VEXL_LIST(CvexlPointRelation, PointRelation, PointRelations)
    VEXL_LIST(CvexlCameraConstraint, CameraConstraint, CameraConstraints)
    VEXL_LIST(CvexlCameraInfo, CameraInfo, CameraInfos)
    VEXL_LIST(CvexlShot, Shot, Shots)
    VEXL_SLOT(CvexlMosaic, Mosaic)
    VEXL_LIST(CvexlMaterial, Material, Materials)
    VEXL_LIST(CvexlSceneObject, SceneObject, SceneObjects)
    VEXL_LIST(CvexlCameraFrame, CameraFrame, CameraFrames)
    VEXL_LIST(CvexlRuler, Ruler, Rulers)
    VEXL_SLOT(CvexlPreferences, Preferences)
    VEXL_SLOT(CvexlExportPreferences, ExportPreferences)
    VEXL_SLOT(CvexlTimeRange, TimeRange)
    VEXL_LIST(CvexlAnimationPath, AnimationPath, AnimationPaths)
    VEXL_LIST(CvexlMappingGroup, MappingGroup, MappingGroups)
    VEXL_LIST(CvexlXref, Xref, Xrefs)
    VEXL_LIST(CvexlChunk, Chunk, Chunks)
    VEXL_LIST(CvexlCluster, Cluster, Clusters)
    VEXL_SLOT(CvexlBoundingBox, BoundingBox)
    VEXL_LIST(CvexlTrack, Track, Tracks)
};
