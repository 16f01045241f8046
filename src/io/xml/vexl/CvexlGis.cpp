#include "io/xml/vexl/CvexlGis.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlGis)

VexlSchema<CvexlGis> CvexlGis::BuildSchema()
{
    VexlSchema<CvexlGis> schema;
    schema
        .Enum(L"datum", &CvexlGis::m_Datum, VexlEnums::GisDatum(), 0, VexlWrite::Always)
        .Real(L"x", &CvexlGis::m_X, 0.0, VexlWrite::Always)
        .Real(L"y", &CvexlGis::m_Y, 0.0, VexlWrite::Always)
        .Real(L"z", &CvexlGis::m_Z, 0.0, VexlWrite::Always)
        .Text(L"csys", &CvexlGis::m_Csys, VexlWrite::Always);
    return schema;
}

VEXL_DEFINE_ENUM_TEXT(CvexlGis, Datum, GisDatum)
