#include "io/xml/vexl/CvexlSharpEdge.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlSharpEdge)

VexlSchema<CvexlSharpEdge> CvexlSharpEdge::BuildSchema()
{
    VexlSchema<CvexlSharpEdge> schema;
    schema
        .Indices(L"v", &CvexlSharpEdge::m_VertexIndices, false, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}
