#include "io/xml/vexl/CvexlTextureCoordinate.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlTextureCoordinate)

VexlSchema<CvexlTextureCoordinate> CvexlTextureCoordinate::BuildSchema()
{
    VexlSchema<CvexlTextureCoordinate> schema;
    schema
        .Real(L"u", &CvexlTextureCoordinate::m_U, 0.0, VexlWrite::Always)
        .Real(L"v", &CvexlTextureCoordinate::m_V, 0.0, VexlWrite::Always);
    return schema;
}
