#include "io/xml/vexl/CvexlRotationCompensation.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlRotationCompensation)

VexlSchema<CvexlRotationCompensation> CvexlRotationCompensation::BuildSchema()
{
    VexlSchema<CvexlRotationCompensation> schema;
    schema
        .Real(L"x", &CvexlRotationCompensation::m_X, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"y", &CvexlRotationCompensation::m_Y, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"z", &CvexlRotationCompensation::m_Z, 0.0, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}
