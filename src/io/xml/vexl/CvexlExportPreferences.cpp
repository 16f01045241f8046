#include "io/xml/vexl/CvexlExportPreferences.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlBinaryObject.h"
#include "io/xml/vexl/CvexlBooleanValue.h"
#include "io/xml/vexl/CvexlCameraFrame.h"
#include "io/xml/vexl/CvexlColorValue.h"
#include "io/xml/vexl/CvexlGis.h"
#include "io/xml/vexl/CvexlIntegerValue.h"
#include "io/xml/vexl/CvexlRealValue.h"
#include "io/xml/vexl/CvexlStringValue.h"
#include "io/xml/vexl/CvexlTransform.h"

VEXL_DEFINE_ELEMENT(CvexlExportPreferences)

VexlSchema<CvexlExportPreferences> CvexlExportPreferences::BuildSchema()
{
    VexlSchema<CvexlExportPreferences> schema;
    schema
        .Enum(L"ulin", &CvexlExportPreferences::m_LinearUnit, VexlEnums::LinearUnit(), 3, VexlWrite::WhenNotDefault)
        .Enum(L"uang", &CvexlExportPreferences::m_AngularUnit, VexlEnums::AngularUnit(), 1, VexlWrite::WhenNotDefault)
        .Int(L"start", &CvexlExportPreferences::m_Start, int(1), VexlIntForm::Signed, VexlWrite::WhenNotDefault)
        .Bool(L"anim", &CvexlExportPreferences::m_Anim, false, VexlWrite::WhenNotDefault)
        .Enum(L"ufb", &CvexlExportPreferences::m_FilmBackUnit, VexlEnums::FilmBackUnit(), 1, VexlWrite::WhenNotDefault)
        .Bool(L"ipds", &CvexlExportPreferences::m_Ipds, false, VexlWrite::WhenNotDefault)
        .Int(L"ipd", &CvexlExportPreferences::m_Ipd, int(100), VexlIntForm::Signed, VexlWrite::WhenNotDefault)
        .Real(L"ls", &CvexlExportPreferences::m_Ls, 1.0, VexlWrite::WhenNotDefault)
        .Bool(L"forviewer", &CvexlExportPreferences::m_ForViewer, false, VexlWrite::WhenNotDefault)
        .Bool(L"avatar", &CvexlExportPreferences::m_Avatar, false, VexlWrite::WhenNotDefault)
        .Bool(L"loadscript", &CvexlExportPreferences::m_LoadScript, false, VexlWrite::WhenNotDefault)
        .Bool(L"loadtex", &CvexlExportPreferences::m_LoadTex, false, VexlWrite::WhenNotDefault)
        .Int(L"complvl", &CvexlExportPreferences::m_Complvl, int(5), VexlIntForm::Signed, VexlWrite::WhenNotDefault)
        .Enum(L"upaxis", &CvexlExportPreferences::m_UpAxis, VexlEnums::UpAxis(), 2, VexlWrite::WhenNotDefault)
        .List(&CvexlExportPreferences::m_IntegerValues)
        .List(&CvexlExportPreferences::m_BooleanValues)
        .List(&CvexlExportPreferences::m_RealValues)
        .List(&CvexlExportPreferences::m_StringValues)
        .List(&CvexlExportPreferences::m_ColorValues)
        .List(&CvexlExportPreferences::m_BinaryObjects)
        .List(&CvexlExportPreferences::m_CameraFrames)
        .Slot(&CvexlExportPreferences::m_Transform)
        .Slot(&CvexlExportPreferences::m_Gis);
    return schema;
}

VEXL_DEFINE_LIST(CvexlExportPreferences, CvexlIntegerValue, IntegerValue, IntegerValues)
VEXL_DEFINE_LIST(CvexlExportPreferences, CvexlBooleanValue, BooleanValue, BooleanValues)
VEXL_DEFINE_LIST(CvexlExportPreferences, CvexlRealValue, RealValue, RealValues)
VEXL_DEFINE_LIST(CvexlExportPreferences, CvexlStringValue, StringValue, StringValues)
VEXL_DEFINE_LIST(CvexlExportPreferences, CvexlColorValue, ColorValue, ColorValues)
VEXL_DEFINE_LIST(CvexlExportPreferences, CvexlBinaryObject, BinaryObject, BinaryObjects)
VEXL_DEFINE_LIST(CvexlExportPreferences, CvexlCameraFrame, CameraFrame, CameraFrames)
VEXL_DEFINE_SLOT(CvexlExportPreferences, CvexlTransform, Transform)
VEXL_DEFINE_SLOT(CvexlExportPreferences, CvexlGis, Gis)
VEXL_DEFINE_ENUM_TEXT(CvexlExportPreferences, LinearUnit, LinearUnit)
VEXL_DEFINE_ENUM_TEXT(CvexlExportPreferences, AngularUnit, AngularUnit)
VEXL_DEFINE_ENUM_TEXT(CvexlExportPreferences, FilmBackUnit, FilmBackUnit)
VEXL_DEFINE_ENUM_TEXT(CvexlExportPreferences, UpAxis, UpAxis)
