#include "io/xml/vexl/CvexlScaling.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlScaling)

VexlSchema<CvexlScaling> CvexlScaling::BuildSchema()
{
    VexlSchema<CvexlScaling> schema;
    schema
        .Real(L"x", &CvexlScaling::m_X, 1.0, VexlWrite::WhenNotDefault)
        .Real(L"y", &CvexlScaling::m_Y, 1.0, VexlWrite::WhenNotDefault)
        .Real(L"z", &CvexlScaling::m_Z, 1.0, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}
