#include "io/xml/vexl/CvexlLine.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlVertex.h"

VEXL_DEFINE_ELEMENT(CvexlLine)

VexlSchema<CvexlLine> CvexlLine::BuildSchema()
{
    VexlSchema<CvexlLine> schema;
    schema
        .List(&CvexlLine::m_Vertices);
    return schema;
}

VEXL_DEFINE_LIST(CvexlLine, CvexlVertex, Vertex, Vertices)
