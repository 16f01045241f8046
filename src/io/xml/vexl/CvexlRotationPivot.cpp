#include "io/xml/vexl/CvexlRotationPivot.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlRotationPivot)

VexlSchema<CvexlRotationPivot> CvexlRotationPivot::BuildSchema()
{
    VexlSchema<CvexlRotationPivot> schema;
    schema
        .Real(L"x", &CvexlRotationPivot::m_X, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"y", &CvexlRotationPivot::m_Y, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"z", &CvexlRotationPivot::m_Z, 0.0, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}
