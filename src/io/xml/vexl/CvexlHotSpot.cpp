#include "io/xml/vexl/CvexlHotSpot.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlContourMask.h"
#include "io/xml/vexl/CvexlURLAddress.h"

VEXL_DEFINE_ELEMENT(CvexlHotSpot)

VexlSchema<CvexlHotSpot> CvexlHotSpot::BuildSchema()
{
    VexlSchema<CvexlHotSpot> schema;
    schema
        .Text(L"d", &CvexlHotSpot::m_D, VexlWrite::WhenNotDefault)
        .Enum(L"tg", &CvexlHotSpot::m_Tg, VexlEnums::HotSpotTg(), 1, VexlWrite::WhenNotDefault)
        .Text(L"tn", &CvexlHotSpot::m_Tn, VexlWrite::WhenNotDefault)
        .Bool(L"qt", &CvexlHotSpot::m_Qt, false, VexlWrite::WhenNotDefault)
        .Bool(L"c", &CvexlHotSpot::m_C, false, VexlWrite::WhenNotDefault)
        .Real(L"p", &CvexlHotSpot::m_P, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"t", &CvexlHotSpot::m_T, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"f", &CvexlHotSpot::m_F, 0.0, VexlWrite::WhenNotDefault)
        .Slot(&CvexlHotSpot::m_ContourMask)
        .Slot(&CvexlHotSpot::m_URLAddress);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlHotSpot, CvexlContourMask, ContourMask)
VEXL_DEFINE_SLOT(CvexlHotSpot, CvexlURLAddress, URLAddress)
VEXL_DEFINE_ENUM_TEXT(CvexlHotSpot, Tg, HotSpotTg)
