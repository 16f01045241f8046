#include "io/xml/vexl/CvexlCompactMesh.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlCompactMesh)

VexlSchema<CvexlCompactMesh> CvexlCompactMesh::BuildSchema()
{
    VexlSchema<CvexlCompactMesh> schema;
    schema
        .Text(L"xrefid", &CvexlCompactMesh::m_XrefId, VexlWrite::WhenNotDefault)
        .Int(L"q", &CvexlCompactMesh::m_Q, int(0), VexlIntForm::Signed, VexlWrite::Always)
        .Text(L"b", &CvexlCompactMesh::m_B, VexlWrite::WhenNotDefault);
    return schema;
}
