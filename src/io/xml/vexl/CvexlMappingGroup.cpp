#include "io/xml/vexl/CvexlMappingGroup.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlFaceGroup.h"

VEXL_DEFINE_ELEMENT(CvexlMappingGroup)

VexlSchema<CvexlMappingGroup> CvexlMappingGroup::BuildSchema()
{
    VexlSchema<CvexlMappingGroup> schema;
    schema
        .Text(L"n", &CvexlMappingGroup::m_Label, VexlWrite::WhenNotDefault)
        .Int(L"m", &CvexlMappingGroup::m_M, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Real(L"du", &CvexlMappingGroup::m_Du, 1.0, VexlWrite::WhenNotDefault)
        .Real(L"dv", &CvexlMappingGroup::m_Dv, 1.0, VexlWrite::WhenNotDefault)
        .Bool(L"s", &CvexlMappingGroup::m_S, false, VexlWrite::WhenNotDefault)
        .List(&CvexlMappingGroup::m_FaceGroups);
    return schema;
}

VEXL_DEFINE_LIST(CvexlMappingGroup, CvexlFaceGroup, FaceGroup, FaceGroups)
