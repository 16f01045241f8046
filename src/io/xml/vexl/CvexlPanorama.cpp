#include "io/xml/vexl/CvexlPanorama.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlPanorama)

VexlSchema<CvexlPanorama> CvexlPanorama::BuildSchema()
{
    VexlSchema<CvexlPanorama> schema;
    schema
        .Enum(L"pf", &CvexlPanorama::m_OutputFormat, VexlEnums::PanoramaFormat(), 9, VexlWrite::WhenNotDefault)
        .Enum(L"if", &CvexlPanorama::m_ImageFormat, VexlEnums::PanoramaImageFormat(), 1, VexlWrite::WhenNotDefault)
        .Enum(L"sf", &CvexlPanorama::m_SfLevel, VexlEnums::PanoramaSfLevel(), 1, VexlWrite::WhenNotDefault)
        .Enum(L"rm", &CvexlPanorama::m_RenderMode, VexlEnums::PanoramaRenderMode(), 3, VexlWrite::WhenNotDefault)
        .Enum(L"int", &CvexlPanorama::m_Interpolation, VexlEnums::PanoramaInterpolation(), 2, VexlWrite::WhenNotDefault)
        .Text(L"path", &CvexlPanorama::m_Path, VexlWrite::WhenNotDefault)
        .Bool(L"fx", &CvexlPanorama::m_Fx, true, VexlWrite::WhenNotDefault)
        .Int(L"vw", &CvexlPanorama::m_ViewWidth, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Int(L"vh", &CvexlPanorama::m_ViewHeight, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Enum(L"cx", &CvexlPanorama::m_Cx, VexlEnums::PanoramaCx(), 2, VexlWrite::WhenNotDefault)
        .Int(L"w", &CvexlPanorama::m_Width, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"h", &CvexlPanorama::m_Height, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Bool(L"br", &CvexlPanorama::m_Br, false, VexlWrite::WhenNotDefault)
        .Bool(L"ac", &CvexlPanorama::m_Ac, false, VexlWrite::WhenNotDefault)
        .Bool(L"cam", &CvexlPanorama::m_Cam, false, VexlWrite::WhenNotDefault)
        .Bool(L"usedefinedviewport", &CvexlPanorama::m_UseDefinedViewport, false, VexlWrite::WhenNotDefault)
        .Bool(L"renderorder", &CvexlPanorama::m_RenderOrder, false, VexlWrite::WhenNotDefault);
    return schema;
}

VEXL_DEFINE_ENUM_TEXT(CvexlPanorama, OutputFormat, PanoramaFormat)
VEXL_DEFINE_ENUM_TEXT(CvexlPanorama, ImageFormat, PanoramaImageFormat)
VEXL_DEFINE_ENUM_TEXT(CvexlPanorama, SfLevel, PanoramaSfLevel)
VEXL_DEFINE_ENUM_TEXT(CvexlPanorama, RenderMode, PanoramaRenderMode)
VEXL_DEFINE_ENUM_TEXT(CvexlPanorama, Interpolation, PanoramaInterpolation)
VEXL_DEFINE_ENUM_TEXT(CvexlPanorama, Cx, PanoramaCx)
