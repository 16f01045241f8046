#include "io/xml/vexl/CvexlBooleanValue.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlBooleanValue)

VexlSchema<CvexlBooleanValue> CvexlBooleanValue::BuildSchema()
{
    VexlSchema<CvexlBooleanValue> schema;
    schema
        .Text(L"n", &CvexlBooleanValue::m_Label, VexlWrite::Always)
        .Bool(L"v", &CvexlBooleanValue::m_Value, false, VexlWrite::Always);
    return schema;
}
