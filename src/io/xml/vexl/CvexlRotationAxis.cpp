#include "io/xml/vexl/CvexlRotationAxis.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlRotationAxis)

VexlSchema<CvexlRotationAxis> CvexlRotationAxis::BuildSchema()
{
    VexlSchema<CvexlRotationAxis> schema;
    schema
        .Real(L"x", &CvexlRotationAxis::m_X, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"y", &CvexlRotationAxis::m_Y, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"z", &CvexlRotationAxis::m_Z, 0.0, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}
