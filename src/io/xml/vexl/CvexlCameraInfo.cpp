#include "io/xml/vexl/CvexlCameraInfo.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlCameraConstraint.h"
#include "io/xml/vexl/CvexlCameraDistortion.h"
#include "io/xml/vexl/CvexlCameraResponse.h"

VEXL_DEFINE_ELEMENT(CvexlCameraInfo)

VexlSchema<CvexlCameraInfo> CvexlCameraInfo::BuildSchema()
{
    VexlSchema<CvexlCameraInfo> schema;
    schema
        .Id(L"i", &CvexlCameraInfo::m_Id, &CvexlDocument::RegisterCameraInfo, VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Text(L"n", &CvexlCameraInfo::m_Label, VexlWrite::WhenNotDefault)
        .Enum(L"type", &CvexlCameraInfo::m_LensType, VexlEnums::LensType(), 1, VexlWrite::WhenNotDefault)
        .Int(L"sw", &CvexlCameraInfo::m_ImageWidth, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Int(L"sh", &CvexlCameraInfo::m_ImageHeight, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Enum(L"fbs", &CvexlCameraInfo::m_FilmBackStatus, VexlEnums::ParameterStatus(), 1, VexlWrite::WhenNotDefault)
        .Real(L"fbw", &CvexlCameraInfo::m_FilmBackWidth, 32.0, VexlWrite::WhenNotDefault)
        .Real(L"fbh", &CvexlCameraInfo::m_FilmBackHeight, 24.0, VexlWrite::WhenNotDefault)
        .Enum(L"ufb", &CvexlCameraInfo::m_FilmBackUnit, VexlEnums::FilmBackUnit(), 1, VexlWrite::WhenNotDefault)
        .Enum(L"fovs", &CvexlCameraInfo::m_FieldOfViewStatus, VexlEnums::ParameterStatus(), 2, VexlWrite::WhenNotDefault)
        .Real(L"fovx", &CvexlCameraInfo::m_FieldOfView, 50.0, VexlWrite::WhenNotDefault)
        .Enum(L"ds", &CvexlCameraInfo::m_DistortionStatus, VexlEnums::ParameterStatus(), 1, VexlWrite::WhenNotDefault)
        .Real(L"rd", &CvexlCameraInfo::m_RadialDistortion1, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"rd2", &CvexlCameraInfo::m_RadialDistortion2, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"rd3", &CvexlCameraInfo::m_RadialDistortion3, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"td1", &CvexlCameraInfo::m_DistortionTd1, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"td2", &CvexlCameraInfo::m_DistortionTd2, 0.0, VexlWrite::WhenNotDefault)
        .Enum(L"rstatus", &CvexlCameraInfo::m_RadiusStatus, VexlEnums::ParameterStatus(), 1, VexlWrite::WhenNotDefault)
        .Real(L"radius", &CvexlCameraInfo::m_Radius, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"hd", &CvexlCameraInfo::m_Hd, -1.0, VexlWrite::WhenNotDefault)
        .Enum(L"pps", &CvexlCameraInfo::m_PrincipalPointStatus, VexlEnums::ParameterStatus(), 1, VexlWrite::WhenNotDefault)
        .Real(L"ppx", &CvexlCameraInfo::m_PrincipalPointX, 0.5, VexlWrite::WhenNotDefault)
        .Real(L"ppy", &CvexlCameraInfo::m_PrincipalPointY, 0.5, VexlWrite::WhenNotDefault)
        .Real(L"a", &CvexlCameraInfo::m_A, 1.0, VexlWrite::WhenNotDefault)
        .Enum(L"distoType", &CvexlCameraInfo::m_DistortionType, VexlEnums::DistortionType(), 1, VexlWrite::WhenNotDefault)
        .List(&CvexlCameraInfo::m_CameraConstraints)
        .Slot(&CvexlCameraInfo::m_CameraDistortion)
        .Slot(&CvexlCameraInfo::m_CameraResponse);
    return schema;
}

VEXL_DEFINE_LIST(CvexlCameraInfo, CvexlCameraConstraint, CameraConstraint, CameraConstraints)
VEXL_DEFINE_SLOT(CvexlCameraInfo, CvexlCameraDistortion, CameraDistortion)
VEXL_DEFINE_SLOT(CvexlCameraInfo, CvexlCameraResponse, CameraResponse)
VEXL_DEFINE_ENUM_TEXT(CvexlCameraInfo, LensType, LensType)
VEXL_DEFINE_ENUM_TEXT(CvexlCameraInfo, ParameterStatus, ParameterStatus)
VEXL_DEFINE_ENUM_TEXT(CvexlCameraInfo, FilmBackUnit, FilmBackUnit)
VEXL_DEFINE_ENUM_TEXT(CvexlCameraInfo, DistortionType, DistortionType)
