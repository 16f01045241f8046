#include "io/xml/vexl/CvexlVertex.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlVertex)

VexlSchema<CvexlVertex> CvexlVertex::BuildSchema()
{
    VexlSchema<CvexlVertex> schema;
    schema
        .Real(L"x", &CvexlVertex::m_X, 0.0, VexlWrite::Always)
        .Real(L"y", &CvexlVertex::m_Y, 0.0, VexlWrite::Always)
        .Real(L"z", &CvexlVertex::m_Z, 0.0, VexlWrite::Always);
    return schema;
}
