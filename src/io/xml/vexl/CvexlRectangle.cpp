#include "io/xml/vexl/CvexlRectangle.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlRectangle)

VexlSchema<CvexlRectangle> CvexlRectangle::BuildSchema()
{
    VexlSchema<CvexlRectangle> schema;
    schema
        .Real(L"l", &CvexlRectangle::m_Left, 0.0, VexlWrite::Always)
        .Real(L"r", &CvexlRectangle::m_Right, 0.0, VexlWrite::Always)
        .Real(L"t", &CvexlRectangle::m_Top, 0.0, VexlWrite::Always)
        .Real(L"b", &CvexlRectangle::m_Bottom, 0.0, VexlWrite::Always);
    return schema;
}
