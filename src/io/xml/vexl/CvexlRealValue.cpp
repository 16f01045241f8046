#include "io/xml/vexl/CvexlRealValue.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlRealValue)

VexlSchema<CvexlRealValue> CvexlRealValue::BuildSchema()
{
    VexlSchema<CvexlRealValue> schema;
    schema
        .Text(L"n", &CvexlRealValue::m_Label, VexlWrite::Always)
        .Real(L"v", &CvexlRealValue::m_Value, 0.0, VexlWrite::Always);
    return schema;
}
