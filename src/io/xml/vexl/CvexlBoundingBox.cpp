#include "io/xml/vexl/CvexlBoundingBox.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlPosition.h"

VEXL_DEFINE_ELEMENT(CvexlBoundingBox)

VexlSchema<CvexlBoundingBox> CvexlBoundingBox::BuildSchema()
{
    VexlSchema<CvexlBoundingBox> schema;
    schema
        .List(&CvexlBoundingBox::m_Positions);
    return schema;
}

VEXL_DEFINE_LIST(CvexlBoundingBox, CvexlPosition, Position, Positions)
