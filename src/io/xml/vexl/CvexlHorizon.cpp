#include "io/xml/vexl/CvexlHorizon.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlRotation.h"

VEXL_DEFINE_ELEMENT(CvexlHorizon)

VexlSchema<CvexlHorizon> CvexlHorizon::BuildSchema()
{
    VexlSchema<CvexlHorizon> schema;
    schema
        .Bool(L"ef", &CvexlHorizon::m_Ef, true, VexlWrite::WhenNotDefault)
        .Slot(&CvexlHorizon::m_Rotation);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlHorizon, CvexlRotation, Rotation)

bool CvexlHorizon::IsEmpty() const { return m_Ef && (!m_Rotation || m_Rotation->IsEmpty()); }
