#include "io/xml/vexl/CvexlTimeRange.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlTimeRange)

VexlSchema<CvexlTimeRange> CvexlTimeRange::BuildSchema()
{
    VexlSchema<CvexlTimeRange> schema;
    schema
        .Int(L"t", &CvexlTimeRange::m_Start, int(0), VexlIntForm::Signed, VexlWrite::Always)
        .Int(L"d", &CvexlTimeRange::m_Duration, int(1), VexlIntForm::Signed, VexlWrite::WhenNotDefault)
        .Real(L"f", &CvexlTimeRange::m_FrameRate, 24.0, VexlWrite::Always);
    return schema;
}
