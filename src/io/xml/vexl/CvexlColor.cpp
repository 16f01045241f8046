#include "io/xml/vexl/CvexlColor.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlColor)

VexlSchema<CvexlColor> CvexlColor::BuildSchema()
{
    VexlSchema<CvexlColor> schema;
    schema
        .Byte(L"r", &CvexlColor::m_Red)
        .Byte(L"g", &CvexlColor::m_Green)
        .Byte(L"b", &CvexlColor::m_Blue);
    return schema;
}
