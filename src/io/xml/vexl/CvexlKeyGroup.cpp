#include "io/xml/vexl/CvexlKeyGroup.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlKeyPoint.h"
#include "io/xml/vexl/CvexlPosition.h"

VEXL_DEFINE_ELEMENT(CvexlKeyGroup)

VexlSchema<CvexlKeyGroup> CvexlKeyGroup::BuildSchema()
{
    VexlSchema<CvexlKeyGroup> schema;
    schema
        .Text(L"pid", &CvexlKeyGroup::m_Pid, VexlWrite::WhenNotDefault)
        .Slot(&CvexlKeyGroup::m_Position)
        .List(&CvexlKeyGroup::m_KeyPoints);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlKeyGroup, CvexlPosition, Position)
VEXL_DEFINE_LIST(CvexlKeyGroup, CvexlKeyPoint, KeyPoint, KeyPoints)
