#include "io/xml/vexl/CvexlRuler.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlTransform.h"
#include "io/xml/vexl/CvexlVertex.h"

VEXL_DEFINE_ELEMENT(CvexlRuler)

VexlSchema<CvexlRuler> CvexlRuler::BuildSchema()
{
    VexlSchema<CvexlRuler> schema;
    schema
        .Text(L"n", &CvexlRuler::m_Label, VexlWrite::WhenNotDefault)
        .Slot(&CvexlRuler::m_Transform)
        .List(&CvexlRuler::m_Vertices);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlRuler, CvexlTransform, Transform)
VEXL_DEFINE_LIST(CvexlRuler, CvexlVertex, Vertex, Vertices)
