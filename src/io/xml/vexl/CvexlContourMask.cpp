#include "io/xml/vexl/CvexlContourMask.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlVertex.h"

VEXL_DEFINE_ELEMENT(CvexlContourMask)

VexlSchema<CvexlContourMask> CvexlContourMask::BuildSchema()
{
    VexlSchema<CvexlContourMask> schema;
    schema
        .Id(L"i", &CvexlContourMask::m_Id, &CvexlDocument::RegisterContourMask, VexlIntForm::Unsigned, VexlWrite::Always)
        .Text(L"n", &CvexlContourMask::m_Label, VexlWrite::WhenNotDefault)
        .Enum(L"t", &CvexlContourMask::m_Type, VexlEnums::ContourMaskType(), 0, VexlWrite::Always)
        .Bool(L"v", &CvexlContourMask::m_V, false, VexlWrite::WhenNotDefault)
        .List(&CvexlContourMask::m_Vertices);
    return schema;
}

VEXL_DEFINE_LIST(CvexlContourMask, CvexlVertex, Vertex, Vertices)
VEXL_DEFINE_ENUM_TEXT(CvexlContourMask, Type, ContourMaskType)
