#include "io/xml/vexl/CvexlCameraFrame.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlRotation.h"
#include "io/xml/vexl/CvexlTranslation.h"

VEXL_DEFINE_ELEMENT(CvexlCameraFrame)

VexlSchema<CvexlCameraFrame> CvexlCameraFrame::BuildSchema()
{
    VexlSchema<CvexlCameraFrame> schema;
    schema
        .Text(L"n", &CvexlCameraFrame::m_Label, VexlWrite::WhenNotDefault)
        .Enum(L"type", &CvexlCameraFrame::m_LensType, VexlEnums::LensType(), 1, VexlWrite::WhenNotDefault)
        .Int(L"t", &CvexlCameraFrame::m_Time, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Bool(L"cf", &CvexlCameraFrame::m_Cf, false, VexlWrite::WhenNotDefault)
        .Real(L"fovx", &CvexlCameraFrame::m_FieldOfView, 0.0, VexlWrite::Always)
        .Real(L"rd", &CvexlCameraFrame::m_RadialDistortion1, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"rd2", &CvexlCameraFrame::m_RadialDistortion2, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"rd3", &CvexlCameraFrame::m_RadialDistortion3, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"td1", &CvexlCameraFrame::m_DistortionTd1, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"td2", &CvexlCameraFrame::m_DistortionTd2, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"hd", &CvexlCameraFrame::m_Hd, -1.0, VexlWrite::WhenNotDefault)
        .Real(L"pr", &CvexlCameraFrame::m_Pr, 1.0, VexlWrite::WhenNotDefault)
        .Real(L"ppx", &CvexlCameraFrame::m_PrincipalPointX, 0.5, VexlWrite::WhenNotDefault)
        .Real(L"ppy", &CvexlCameraFrame::m_PrincipalPointY, 0.5, VexlWrite::WhenNotDefault)
        .Real(L"radius", &CvexlCameraFrame::m_Radius, 0.0, VexlWrite::WhenNotDefault)
        .Enum(L"distoType", &CvexlCameraFrame::m_DistortionType, VexlEnums::DistortionType(), 1, VexlWrite::WhenNotDefault)
        .Slot(&CvexlCameraFrame::m_Translation)
        .Slot(&CvexlCameraFrame::m_Rotation);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlCameraFrame, CvexlTranslation, Translation)
VEXL_DEFINE_SLOT(CvexlCameraFrame, CvexlRotation, Rotation)
VEXL_DEFINE_ENUM_TEXT(CvexlCameraFrame, LensType, LensType)
VEXL_DEFINE_ENUM_TEXT(CvexlCameraFrame, DistortionType, DistortionType)
