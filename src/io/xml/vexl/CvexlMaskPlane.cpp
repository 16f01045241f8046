#include "io/xml/vexl/CvexlMaskPlane.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlMaskPlane)

VexlSchema<CvexlMaskPlane> CvexlMaskPlane::BuildSchema()
{
    VexlSchema<CvexlMaskPlane> schema;
    schema
        .Text(L"img", &CvexlMaskPlane::m_ImagePath, VexlWrite::WhenNotDefault)
        .Text(L"url", &CvexlMaskPlane::m_Url, VexlWrite::WhenNotDefault)
        .Text(L"hash", &CvexlMaskPlane::m_Hash, VexlWrite::WhenNotDefault)
        .Int(L"b", &CvexlMaskPlane::m_B, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"e", &CvexlMaskPlane::m_E, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"s", &CvexlMaskPlane::m_S, int(1), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Enum(L"im", &CvexlMaskPlane::m_Im, VexlEnums::ImageMode(), 1, VexlWrite::WhenNotDefault)
        .Bool(L"v", &CvexlMaskPlane::m_V, false, VexlWrite::WhenNotDefault)
        .Enum(L"c", &CvexlMaskPlane::m_Channel, VexlEnums::MaskChannel(), 2, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}

VEXL_DEFINE_ENUM_TEXT(CvexlMaskPlane, ImageMode, ImageMode)
VEXL_DEFINE_ENUM_TEXT(CvexlMaskPlane, Channel, MaskChannel)
