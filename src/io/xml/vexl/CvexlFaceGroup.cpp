#include "io/xml/vexl/CvexlFaceGroup.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlFaceGroup)

VexlSchema<CvexlFaceGroup> CvexlFaceGroup::BuildSchema()
{
    VexlSchema<CvexlFaceGroup> schema;
    schema
        .Int(L"o", &CvexlFaceGroup::m_O, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Indices(L"f", &CvexlFaceGroup::m_Faces, true, VexlWrite::Always);
    return schema;
}
