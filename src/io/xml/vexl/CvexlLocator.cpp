#include "io/xml/vexl/CvexlLocator.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlColor.h"
#include "io/xml/vexl/CvexlPosition.h"

VEXL_DEFINE_ELEMENT(CvexlLocator)

VexlSchema<CvexlLocator> CvexlLocator::BuildSchema()
{
    VexlSchema<CvexlLocator> schema;
    schema
        .Id(L"i", &CvexlLocator::m_Id, &CvexlDocument::RegisterLocator, VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Text(L"n", &CvexlLocator::m_Label, VexlWrite::WhenNotDefault)
        .Enum(L"u", &CvexlLocator::m_Mode, VexlEnums::LocatorMode(), 3, VexlWrite::WhenNotDefault)
        .Bool(L"a", &CvexlLocator::m_A, false, VexlWrite::WhenNotDefault)
        .Bool(L"d", &CvexlLocator::m_D, true, VexlWrite::WhenNotDefault)
        .Real(L"s", &CvexlLocator::m_S, 1.0, VexlWrite::WhenNotDefault)
        .Indices(L"v", &CvexlLocator::m_ShotIds, true, VexlWrite::WhenNotDefault)
        .List(&CvexlLocator::m_Positions)
        .Slot(&CvexlLocator::m_Color);
    return schema;
}

VEXL_DEFINE_LIST(CvexlLocator, CvexlPosition, Position, Positions)
VEXL_DEFINE_SLOT(CvexlLocator, CvexlColor, Color)
VEXL_DEFINE_ENUM_TEXT(CvexlLocator, Mode, LocatorMode)
