#include "io/xml/vexl/CvexlMaterialGroup.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlMaterialGroup)

VexlSchema<CvexlMaterialGroup> CvexlMaterialGroup::BuildSchema()
{
    VexlSchema<CvexlMaterialGroup> schema;
    schema
        .Int(L"m", &CvexlMaterialGroup::m_Material, int(0), VexlIntForm::Signed, VexlWrite::Always)
        .Indices(L"f", &CvexlMaterialGroup::m_FaceIndices, true, VexlWrite::Always);
    return schema;
}
