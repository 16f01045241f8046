#include "io/xml/vexl/CvexlXref.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlXref)

VexlSchema<CvexlXref> CvexlXref::BuildSchema()
{
    VexlSchema<CvexlXref> schema;
    schema
        .Text(L"url", &CvexlXref::m_Url, VexlWrite::Always)
        .Enum(L"t", &CvexlXref::m_XrefType, VexlEnums::XrefType(), 0, VexlWrite::Always)
        .Text(L"id", &CvexlXref::m_Id, VexlWrite::WhenNotDefault);
    return schema;
}

VEXL_DEFINE_ENUM_TEXT(CvexlXref, XrefType, XrefType)
