#include "io/xml/vexl/CvexlShot.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlCameraFrame.h"
#include "io/xml/vexl/CvexlDepthPlane.h"
#include "io/xml/vexl/CvexlImagePlane.h"
#include "io/xml/vexl/CvexlMaskPlane.h"
#include "io/xml/vexl/CvexlTexturePlane.h"
#include "io/xml/vexl/CvexlTimeRange.h"

VEXL_DEFINE_ELEMENT(CvexlShot)

VexlSchema<CvexlShot> CvexlShot::BuildSchema()
{
    VexlSchema<CvexlShot> schema;
    schema
        .Id(L"i", &CvexlShot::m_Id, &CvexlDocument::RegisterShot, VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Text(L"n", &CvexlShot::m_Label, VexlWrite::WhenNotDefault)
        .Int(L"ci", &CvexlShot::m_CameraInfoId, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"w", &CvexlShot::m_Width, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Int(L"h", &CvexlShot::m_Height, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Enum(L"vup", &CvexlShot::m_ViewUp, VexlEnums::ShotRotation(), 1, VexlWrite::WhenNotDefault)
        .Real(L"z", &CvexlShot::m_Z, 0.0, VexlWrite::WhenNotDefault)
        .Bool(L"tf", &CvexlShot::m_Tf, true, VexlWrite::WhenNotDefault)
        .Real(L"row", &CvexlShot::m_Row, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"col", &CvexlShot::m_Column, 0.0, VexlWrite::WhenNotDefault)
        .Bool(L"sync", &CvexlShot::m_Synchronized, false, VexlWrite::WhenNotDefault)
        .Real(L"tick", &CvexlShot::m_Tick, 0.0, VexlWrite::WhenNotDefault)
        .Bool(L"ref", &CvexlShot::m_Reference, false, VexlWrite::WhenNotDefault)
        .Slot(&CvexlShot::m_TimeRange)
        .List(&CvexlShot::m_CameraFrames)
        .Slot(&CvexlShot::m_ImagePlane)
        .Slot(&CvexlShot::m_MaskPlane)
        .Slot(&CvexlShot::m_TexturePlane)
        .Slot(&CvexlShot::m_DepthPlane);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlShot, CvexlTimeRange, TimeRange)
VEXL_DEFINE_LIST(CvexlShot, CvexlCameraFrame, CameraFrame, CameraFrames)
VEXL_DEFINE_SLOT(CvexlShot, CvexlImagePlane, ImagePlane)
VEXL_DEFINE_SLOT(CvexlShot, CvexlMaskPlane, MaskPlane)
VEXL_DEFINE_SLOT(CvexlShot, CvexlTexturePlane, TexturePlane)
VEXL_DEFINE_SLOT(CvexlShot, CvexlDepthPlane, DepthPlane)
VEXL_DEFINE_ENUM_TEXT(CvexlShot, ShotRotation, ShotRotation)
