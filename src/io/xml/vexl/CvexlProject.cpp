#include "io/xml/vexl/CvexlProject.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlAnimationPath.h"
#include "io/xml/vexl/CvexlBoundingBox.h"
#include "io/xml/vexl/CvexlCalibrationSystem.h"
#include "io/xml/vexl/CvexlCameraConstraint.h"
#include "io/xml/vexl/CvexlCameraFrame.h"
#include "io/xml/vexl/CvexlCameraInfo.h"
#include "io/xml/vexl/CvexlChunk.h"
#include "io/xml/vexl/CvexlCluster.h"
#include "io/xml/vexl/CvexlExportPreferences.h"
#include "io/xml/vexl/CvexlLocator.h"
#include "io/xml/vexl/CvexlMappingGroup.h"
#include "io/xml/vexl/CvexlMaterial.h"
#include "io/xml/vexl/CvexlMosaic.h"
#include "io/xml/vexl/CvexlPointRelation.h"
#include "io/xml/vexl/CvexlPreferences.h"
#include "io/xml/vexl/CvexlReferenceSystem.h"
#include "io/xml/vexl/CvexlRuler.h"
#include "io/xml/vexl/CvexlSceneObject.h"
#include "io/xml/vexl/CvexlShot.h"
#include "io/xml/vexl/CvexlTimeRange.h"
#include "io/xml/vexl/CvexlTrack.h"
#include "io/xml/vexl/CvexlXref.h"

VEXL_DEFINE_ELEMENT(CvexlProject)

VexlSchema<CvexlProject> CvexlProject::BuildSchema()
{
    VexlSchema<CvexlProject> schema;
    schema
        .Text(L"v", &CvexlProject::m_Version, VexlWrite::Always)
        .Text(L"app", &CvexlProject::m_Application, VexlWrite::Always)
        .Text(L"path", &CvexlProject::m_Path, VexlWrite::WhenNotDefault)
        .Int(L"wrs", &CvexlProject::m_Wrs, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Text(L"id", &CvexlProject::m_Id, VexlWrite::WhenNotDefault)
        .List(&CvexlProject::m_Locators)
        .List(&CvexlProject::m_ReferenceSystems)
        .List(&CvexlProject::m_CalibrationSystems)
        .List(&CvexlProject::m_PointRelations)
        .List(&CvexlProject::m_CameraConstraints)
        .List(&CvexlProject::m_CameraInfos)
        .List(&CvexlProject::m_Shots)
        .Slot(&CvexlProject::m_Mosaic)
        .List(&CvexlProject::m_Materials)
        .List(&CvexlProject::m_SceneObjects)
        .List(&CvexlProject::m_CameraFrames)
        .List(&CvexlProject::m_Rulers)
        .Slot(&CvexlProject::m_Preferences)
        .Slot(&CvexlProject::m_ExportPreferences)
        .Slot(&CvexlProject::m_TimeRange)
        .List(&CvexlProject::m_AnimationPaths)
        .List(&CvexlProject::m_MappingGroups)
        .List(&CvexlProject::m_Xrefs)
        .List(&CvexlProject::m_Chunks)
        .List(&CvexlProject::m_Clusters)
        .Slot(&CvexlProject::m_BoundingBox)
        .List(&CvexlProject::m_Tracks);
    return schema;
}

VEXL_DEFINE_LIST(CvexlProject, CvexlLocator, Locator, Locators)
VEXL_DEFINE_LIST(CvexlProject, CvexlReferenceSystem, ReferenceSystem, ReferenceSystems)
VEXL_DEFINE_LIST(CvexlProject, CvexlCalibrationSystem, CalibrationSystem, CalibrationSystems)
VEXL_DEFINE_LIST(CvexlProject, CvexlPointRelation, PointRelation, PointRelations)
VEXL_DEFINE_LIST(CvexlProject, CvexlCameraConstraint, CameraConstraint, CameraConstraints)
VEXL_DEFINE_LIST(CvexlProject, CvexlCameraInfo, CameraInfo, CameraInfos)
VEXL_DEFINE_LIST(CvexlProject, CvexlShot, Shot, Shots)
VEXL_DEFINE_SLOT(CvexlProject, CvexlMosaic, Mosaic)
VEXL_DEFINE_LIST(CvexlProject, CvexlMaterial, Material, Materials)
VEXL_DEFINE_LIST(CvexlProject, CvexlSceneObject, SceneObject, SceneObjects)
VEXL_DEFINE_LIST(CvexlProject, CvexlCameraFrame, CameraFrame, CameraFrames)
VEXL_DEFINE_LIST(CvexlProject, CvexlRuler, Ruler, Rulers)
VEXL_DEFINE_SLOT(CvexlProject, CvexlPreferences, Preferences)
VEXL_DEFINE_SLOT(CvexlProject, CvexlExportPreferences, ExportPreferences)
VEXL_DEFINE_SLOT(CvexlProject, CvexlTimeRange, TimeRange)
VEXL_DEFINE_LIST(CvexlProject, CvexlAnimationPath, AnimationPath, AnimationPaths)
VEXL_DEFINE_LIST(CvexlProject, CvexlMappingGroup, MappingGroup, MappingGroups)
VEXL_DEFINE_LIST(CvexlProject, CvexlXref, Xref, Xrefs)
VEXL_DEFINE_LIST(CvexlProject, CvexlChunk, Chunk, Chunks)
VEXL_DEFINE_LIST(CvexlProject, CvexlCluster, Cluster, Clusters)
VEXL_DEFINE_SLOT(CvexlProject, CvexlBoundingBox, BoundingBox)
VEXL_DEFINE_LIST(CvexlProject, CvexlTrack, Track, Tracks)
