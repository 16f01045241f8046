#include "io/xml/vexl/CvexlPosition.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlPosition)

VexlSchema<CvexlPosition> CvexlPosition::BuildSchema()
{
    VexlSchema<CvexlPosition> schema;
    schema
        .Int(L"t", &CvexlPosition::m_T, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Real(L"x", &CvexlPosition::m_X, 0.0, VexlWrite::Always)
        .Real(L"y", &CvexlPosition::m_Y, 0.0, VexlWrite::Always)
        .Real(L"z", &CvexlPosition::m_Z, 0.0, VexlWrite::Always)
        .Text(L"csys", &CvexlPosition::m_Csys, VexlWrite::Always);
    return schema;
}
