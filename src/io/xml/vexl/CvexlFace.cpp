#include "io/xml/vexl/CvexlFace.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlFace)

VexlSchema<CvexlFace> CvexlFace::BuildSchema()
{
    VexlSchema<CvexlFace> schema;
    schema
        .Indices(L"v", &CvexlFace::m_VertexIndices, false, VexlWrite::Always)
        .Indices(L"n", &CvexlFace::m_NormalIndices, false, VexlWrite::Always)
        .Indices(L"t", &CvexlFace::m_TextureCoordinateIndices, false, VexlWrite::WhenNotDefault);
    return schema;
}
