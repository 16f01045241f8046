#include "io/xml/vexl/CvexlIntegerValue.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlIntegerValue)

VexlSchema<CvexlIntegerValue> CvexlIntegerValue::BuildSchema()
{
    VexlSchema<CvexlIntegerValue> schema;
    schema
        .Text(L"n", &CvexlIntegerValue::m_Label, VexlWrite::Always)
        .Int(L"v", &CvexlIntegerValue::m_Value, int(0), VexlIntForm::Signed, VexlWrite::Always);
    return schema;
}
