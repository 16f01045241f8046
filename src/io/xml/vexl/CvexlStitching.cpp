#include "io/xml/vexl/CvexlStitching.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlStitching)

VexlSchema<CvexlStitching> CvexlStitching::BuildSchema()
{
    VexlSchema<CvexlStitching> schema;
    schema
        .Int(L"s1", &CvexlStitching::m_S1, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Int(L"s2", &CvexlStitching::m_S2, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault);
    return schema;
}
