#include "io/xml/vexl/CvexlTrack.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlKeyGroup.h"
#include "io/xml/vexl/CvexlKeyPoint.h"
#include "io/xml/vexl/CvexlPosition.h"

VEXL_DEFINE_ELEMENT(CvexlTrack)

VexlSchema<CvexlTrack> CvexlTrack::BuildSchema()
{
    VexlSchema<CvexlTrack> schema;
    schema
        .Id(L"i", &CvexlTrack::m_Id, &CvexlDocument::RegisterTrack, VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Slot(&CvexlTrack::m_Position)
        .List(&CvexlTrack::m_KeyPoints)
        .List(&CvexlTrack::m_KeyGroups);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlTrack, CvexlPosition, Position)
VEXL_DEFINE_LIST(CvexlTrack, CvexlKeyPoint, KeyPoint, KeyPoints)
VEXL_DEFINE_LIST(CvexlTrack, CvexlKeyGroup, KeyGroup, KeyGroups)
