#include "io/xml/vexl/CvexlScalingCompensation.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlScalingCompensation)

VexlSchema<CvexlScalingCompensation> CvexlScalingCompensation::BuildSchema()
{
    VexlSchema<CvexlScalingCompensation> schema;
    schema
        .Real(L"x", &CvexlScalingCompensation::m_X, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"y", &CvexlScalingCompensation::m_Y, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"z", &CvexlScalingCompensation::m_Z, 0.0, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}
