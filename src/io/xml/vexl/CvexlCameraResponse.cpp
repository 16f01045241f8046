#include "io/xml/vexl/CvexlCameraResponse.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlFunc.h"

VEXL_DEFINE_ELEMENT(CvexlCameraResponse)

VexlSchema<CvexlCameraResponse> CvexlCameraResponse::BuildSchema()
{
    VexlSchema<CvexlCameraResponse> schema;
    schema
        .Slot(&CvexlCameraResponse::m_Func);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlCameraResponse, CvexlFunc, Func)

bool CvexlCameraResponse::IsEmpty() const { return !m_Func || m_Func->IsEmpty(); }
