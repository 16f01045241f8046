#include "io/xml/vexl/CvexlImagePlane.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlEqualizationFunction.h"
#include "io/xml/vexl/CvexlExif.h"
#include "io/xml/vexl/CvexlImageFrame.h"

VEXL_DEFINE_ELEMENT(CvexlImagePlane)

VexlSchema<CvexlImagePlane> CvexlImagePlane::BuildSchema()
{
    VexlSchema<CvexlImagePlane> schema;
    schema
        .Enum(L"k", &CvexlImagePlane::m_Kind, VexlEnums::ImagePlaneKind(), 1, VexlWrite::WhenNotDefault)
        .Text(L"img", &CvexlImagePlane::m_ImagePath, VexlWrite::WhenNotDefault)
        .Text(L"url", &CvexlImagePlane::m_Url, VexlWrite::WhenNotDefault)
        .Text(L"src", &CvexlImagePlane::m_Source, VexlWrite::WhenNotDefault)
        .Text(L"hash", &CvexlImagePlane::m_Hash, VexlWrite::WhenNotDefault)
        .Int(L"b", &CvexlImagePlane::m_B, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"e", &CvexlImagePlane::m_E, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"s", &CvexlImagePlane::m_S, int(1), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"cf", &CvexlImagePlane::m_Cf, int(-1), VexlIntForm::Signed, VexlWrite::WhenNotDefault)
        .Enum(L"im", &CvexlImagePlane::m_Im, VexlEnums::ImageMode(), 1, VexlWrite::WhenNotDefault)
        .Real(L"g", &CvexlImagePlane::m_G, 1.0, VexlWrite::WhenNotDefault)
        .Real(L"d", &CvexlImagePlane::m_D, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"eb", &CvexlImagePlane::m_Eb, 1.0, VexlWrite::WhenNotDefault)
        .List(&CvexlImagePlane::m_ImageFrames)
        .Slot(&CvexlImagePlane::m_EqualizationFunction)
        .List(&CvexlImagePlane::m_Exifs);
    return schema;
}

VEXL_DEFINE_LIST(CvexlImagePlane, CvexlImageFrame, ImageFrame, ImageFrames)
VEXL_DEFINE_SLOT(CvexlImagePlane, CvexlEqualizationFunction, EqualizationFunction)
VEXL_DEFINE_LIST(CvexlImagePlane, CvexlExif, Exif, Exifs)
VEXL_DEFINE_ENUM_TEXT(CvexlImagePlane, Kind, ImagePlaneKind)
VEXL_DEFINE_ENUM_TEXT(CvexlImagePlane, ImageMode, ImageMode)
