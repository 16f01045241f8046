#include "io/xml/vexl/CvexlReferenceSystem.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlReferenceAxis.h"
#include "io/xml/vexl/CvexlReferenceDistance.h"

VEXL_DEFINE_ELEMENT(CvexlReferenceSystem)

VexlSchema<CvexlReferenceSystem> CvexlReferenceSystem::BuildSchema()
{
    VexlSchema<CvexlReferenceSystem> schema;
    schema
        .Id(L"i", &CvexlReferenceSystem::m_Id, &CvexlDocument::RegisterReferenceSystem, VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Text(L"n", &CvexlReferenceSystem::m_Label, VexlWrite::WhenNotDefault)
        .Int(L"l0", &CvexlReferenceSystem::m_L0, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Slot(&CvexlReferenceSystem::m_ReferenceDistance)
        .List(&CvexlReferenceSystem::m_ReferenceAxes);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlReferenceSystem, CvexlReferenceDistance, ReferenceDistance)
VEXL_DEFINE_LIST(CvexlReferenceSystem, CvexlReferenceAxis, ReferenceAxis, ReferenceAxes)
