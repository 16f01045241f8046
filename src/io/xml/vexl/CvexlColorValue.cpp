#include "io/xml/vexl/CvexlColorValue.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlColorValue)

VexlSchema<CvexlColorValue> CvexlColorValue::BuildSchema()
{
    VexlSchema<CvexlColorValue> schema;
    schema
        .Text(L"n", &CvexlColorValue::m_Label, VexlWrite::Always)
        .Byte(L"r", &CvexlColorValue::m_Red)
        .Byte(L"g", &CvexlColorValue::m_Green)
        .Byte(L"b", &CvexlColorValue::m_Blue);
    return schema;
}
