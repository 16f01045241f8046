#include "io/xml/vexl/CvexlTrackingArea.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlRectangle.h"

VEXL_DEFINE_ELEMENT(CvexlTrackingArea)

VexlSchema<CvexlTrackingArea> CvexlTrackingArea::BuildSchema()
{
    VexlSchema<CvexlTrackingArea> schema;
    schema
        .Int(L"o", &CvexlTrackingArea::m_O, int(15), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Slot(&CvexlTrackingArea::m_Rectangle);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlTrackingArea, CvexlRectangle, Rectangle)
