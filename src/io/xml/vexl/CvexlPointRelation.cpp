#include "io/xml/vexl/CvexlPointRelation.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlPosition.h"

VEXL_DEFINE_ELEMENT(CvexlPointRelation)

VexlSchema<CvexlPointRelation> CvexlPointRelation::BuildSchema()
{
    VexlSchema<CvexlPointRelation> schema;
    schema
        .Text(L"n", &CvexlPointRelation::m_Label, VexlWrite::WhenNotDefault)
        .Int(L"rs", &CvexlPointRelation::m_Rs, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Enum(L"t", &CvexlPointRelation::m_Type, VexlEnums::PointRelationType(), 0, VexlWrite::Always)
        .Enum(L"is", &CvexlPointRelation::m_Status, VexlEnums::ConstraintStatus(), 1, VexlWrite::WhenNotDefault)
        .Real(L"v", &CvexlPointRelation::m_Value, 0.0, VexlWrite::WhenNotDefault)
        .Indices(L"ll", &CvexlPointRelation::m_LocatorIds, true, VexlWrite::WhenNotDefault)
        .Bool(L"ef", &CvexlPointRelation::m_Ef, true, VexlWrite::WhenNotDefault)
        .Slot(&CvexlPointRelation::m_Position);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlPointRelation, CvexlPosition, Position)
VEXL_DEFINE_ENUM_TEXT(CvexlPointRelation, Type, PointRelationType)
VEXL_DEFINE_ENUM_TEXT(CvexlPointRelation, Status, ConstraintStatus)
