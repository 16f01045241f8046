#include "io/xml/vexl/CvexlMosaic.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlCameraFrame.h"
#include "io/xml/vexl/CvexlCameraInfo.h"
#include "io/xml/vexl/CvexlHorizon.h"
#include "io/xml/vexl/CvexlHotSpot.h"
#include "io/xml/vexl/CvexlPanorama.h"
#include "io/xml/vexl/CvexlRenderArea.h"
#include "io/xml/vexl/CvexlStitching.h"

VEXL_DEFINE_ELEMENT(CvexlMosaic)

VexlSchema<CvexlMosaic> CvexlMosaic::BuildSchema()
{
    VexlSchema<CvexlMosaic> schema;
    schema
        .Text(L"n", &CvexlMosaic::m_Label, VexlWrite::WhenNotDefault)
        .Int(L"ci", &CvexlMosaic::m_Ci, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Indices(L"sl", &CvexlMosaic::m_Indices, true, VexlWrite::WhenNotDefault)
        .Real(L"gcu", &CvexlMosaic::m_Gcu, 1.0, VexlWrite::WhenNotDefault)
        .Real(L"gcl", &CvexlMosaic::m_Gcl, 1.0, VexlWrite::WhenNotDefault)
        .List(&CvexlMosaic::m_Stitchings)
        .List(&CvexlMosaic::m_CameraFrames)
        .Slot(&CvexlMosaic::m_Panorama)
        .Slot(&CvexlMosaic::m_RenderArea)
        .Slot(&CvexlMosaic::m_Horizon)
        .List(&CvexlMosaic::m_HotSpots)
        .Slot(&CvexlMosaic::m_CameraInfo);
    return schema;
}

VEXL_DEFINE_LIST(CvexlMosaic, CvexlStitching, Stitching, Stitchings)
VEXL_DEFINE_LIST(CvexlMosaic, CvexlCameraFrame, CameraFrame, CameraFrames)
VEXL_DEFINE_SLOT(CvexlMosaic, CvexlPanorama, Panorama)
VEXL_DEFINE_SLOT(CvexlMosaic, CvexlRenderArea, RenderArea)
VEXL_DEFINE_SLOT(CvexlMosaic, CvexlHorizon, Horizon)
VEXL_DEFINE_LIST(CvexlMosaic, CvexlHotSpot, HotSpot, HotSpots)
VEXL_DEFINE_SLOT(CvexlMosaic, CvexlCameraInfo, CameraInfo)
