#include "io/xml/vexl/CvexlTrackingPattern.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlRectangle.h"

VEXL_DEFINE_ELEMENT(CvexlTrackingPattern)

VexlSchema<CvexlTrackingPattern> CvexlTrackingPattern::BuildSchema()
{
    VexlSchema<CvexlTrackingPattern> schema;
    schema
        .Int(L"o", &CvexlTrackingPattern::m_O, int(7), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Slot(&CvexlTrackingPattern::m_Rectangle);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlTrackingPattern, CvexlRectangle, Rectangle)
