#include "io/xml/vexl/CvexlTextureMap.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlTextureMap)

VexlSchema<CvexlTextureMap> CvexlTextureMap::BuildSchema()
{
    VexlSchema<CvexlTextureMap> schema;
    schema
        .Text(L"img", &CvexlTextureMap::m_Image, VexlWrite::Always)
        .Indices(L"sl", &CvexlTextureMap::m_Indices, true, VexlWrite::WhenNotDefault);
    return schema;
}
