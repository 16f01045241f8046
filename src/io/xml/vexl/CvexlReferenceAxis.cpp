#include "io/xml/vexl/CvexlReferenceAxis.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlReferenceAxis)

VexlSchema<CvexlReferenceAxis> CvexlReferenceAxis::BuildSchema()
{
    VexlSchema<CvexlReferenceAxis> schema;
    schema
        .Enum(L"a", &CvexlReferenceAxis::m_Axis, VexlEnums::Axis(), 0, VexlWrite::Always)
        .Int(L"l1", &CvexlReferenceAxis::m_L1, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"l2", &CvexlReferenceAxis::m_L2, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"l3", &CvexlReferenceAxis::m_L3, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault);
    return schema;
}

VEXL_DEFINE_ENUM_TEXT(CvexlReferenceAxis, Axis, Axis)
