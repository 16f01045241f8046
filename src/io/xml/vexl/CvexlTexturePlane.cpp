#include "io/xml/vexl/CvexlTexturePlane.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlTexturePlane)

VexlSchema<CvexlTexturePlane> CvexlTexturePlane::BuildSchema()
{
    VexlSchema<CvexlTexturePlane> schema;
    schema
        .Text(L"img", &CvexlTexturePlane::m_ImagePath, VexlWrite::WhenNotDefault)
        .Text(L"url", &CvexlTexturePlane::m_Url, VexlWrite::WhenNotDefault)
        .Text(L"hash", &CvexlTexturePlane::m_Hash, VexlWrite::WhenNotDefault)
        .Int(L"b", &CvexlTexturePlane::m_B, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"e", &CvexlTexturePlane::m_E, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"s", &CvexlTexturePlane::m_S, int(1), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}
