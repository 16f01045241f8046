#include "io/xml/vexl/CvexlKeyPoint.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlKeyPoint)

VexlSchema<CvexlKeyPoint> CvexlKeyPoint::BuildSchema()
{
    VexlSchema<CvexlKeyPoint> schema;
    schema
        .Int(L"sid", &CvexlKeyPoint::m_Sid, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Real(L"x", &CvexlKeyPoint::m_X, 0.0, VexlWrite::Always)
        .Real(L"y", &CvexlKeyPoint::m_Y, 0.0, VexlWrite::Always)
        .Real(L"z", &CvexlKeyPoint::m_Z, 0.0, VexlWrite::WhenNotDefault)
        .Enum(L"t", &CvexlKeyPoint::m_Type, VexlEnums::KeyPointType(), 1, VexlWrite::WhenNotDefault);
    return schema;
}

VEXL_DEFINE_ENUM_TEXT(CvexlKeyPoint, Type, KeyPointType)
