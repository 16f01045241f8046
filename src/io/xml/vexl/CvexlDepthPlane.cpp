#include "io/xml/vexl/CvexlDepthPlane.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlDepthPlane)

VexlSchema<CvexlDepthPlane> CvexlDepthPlane::BuildSchema()
{
    VexlSchema<CvexlDepthPlane> schema;
    schema
        .Text(L"img", &CvexlDepthPlane::m_ImagePath, VexlWrite::WhenNotDefault)
        .Text(L"url", &CvexlDepthPlane::m_Url, VexlWrite::WhenNotDefault)
        .Text(L"hash", &CvexlDepthPlane::m_Hash, VexlWrite::WhenNotDefault)
        .Int(L"b", &CvexlDepthPlane::m_B, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"e", &CvexlDepthPlane::m_E, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Int(L"s", &CvexlDepthPlane::m_S, int(1), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Real(L"sc", &CvexlDepthPlane::m_Sc, 1.0, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}
