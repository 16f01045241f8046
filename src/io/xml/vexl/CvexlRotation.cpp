#include "io/xml/vexl/CvexlRotation.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlRotation)

VexlSchema<CvexlRotation> CvexlRotation::BuildSchema()
{
    VexlSchema<CvexlRotation> schema;
    schema
        .Real(L"x", &CvexlRotation::m_X, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"y", &CvexlRotation::m_Y, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"z", &CvexlRotation::m_Z, 0.0, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}
