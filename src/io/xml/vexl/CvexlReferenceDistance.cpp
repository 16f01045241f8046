#include "io/xml/vexl/CvexlReferenceDistance.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlReferenceDistance)

VexlSchema<CvexlReferenceDistance> CvexlReferenceDistance::BuildSchema()
{
    VexlSchema<CvexlReferenceDistance> schema;
    schema
        .Real(L"d", &CvexlReferenceDistance::m_Distance, 1.0, VexlWrite::WhenNotDefault)
        .Int(L"l1", &CvexlReferenceDistance::m_L1, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Int(L"l2", &CvexlReferenceDistance::m_L2, int(0), VexlIntForm::Unsigned, VexlWrite::Always);
    return schema;
}
