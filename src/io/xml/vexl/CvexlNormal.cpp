#include "io/xml/vexl/CvexlNormal.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlNormal)

VexlSchema<CvexlNormal> CvexlNormal::BuildSchema()
{
    VexlSchema<CvexlNormal> schema;
    schema
        .Real(L"x", &CvexlNormal::m_X, 0.0, VexlWrite::Always)
        .Real(L"y", &CvexlNormal::m_Y, 0.0, VexlWrite::Always)
        .Real(L"z", &CvexlNormal::m_Z, 0.0, VexlWrite::Always);
    return schema;
}
