#include "io/xml/vexl/CvexlStringValue.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlStringValue)

VexlSchema<CvexlStringValue> CvexlStringValue::BuildSchema()
{
    VexlSchema<CvexlStringValue> schema;
    schema
        .Text(L"n", &CvexlStringValue::m_Label, VexlWrite::Always)
        .Text(L"v", &CvexlStringValue::m_Value, VexlWrite::Always);
    return schema;
}
