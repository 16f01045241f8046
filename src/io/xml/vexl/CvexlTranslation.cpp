#include "io/xml/vexl/CvexlTranslation.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlTranslation)

VexlSchema<CvexlTranslation> CvexlTranslation::BuildSchema()
{
    VexlSchema<CvexlTranslation> schema;
    schema
        .Real(L"x", &CvexlTranslation::m_X, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"y", &CvexlTranslation::m_Y, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"z", &CvexlTranslation::m_Z, 0.0, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}
