#include "io/xml/vexl/CvexlScalingPivot.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlScalingPivot)

VexlSchema<CvexlScalingPivot> CvexlScalingPivot::BuildSchema()
{
    VexlSchema<CvexlScalingPivot> schema;
    schema
        .Real(L"x", &CvexlScalingPivot::m_X, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"y", &CvexlScalingPivot::m_Y, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"z", &CvexlScalingPivot::m_Z, 0.0, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}
