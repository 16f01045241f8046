#include "io/xml/vexl/CvexlCameraDistortion.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlFunc.h"

VEXL_DEFINE_ELEMENT(CvexlCameraDistortion)

VexlSchema<CvexlCameraDistortion> CvexlCameraDistortion::BuildSchema()
{
    VexlSchema<CvexlCameraDistortion> schema;
    schema
        .Slot(&CvexlCameraDistortion::m_Func);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlCameraDistortion, CvexlFunc, Func)

bool CvexlCameraDistortion::IsEmpty() const { return !m_Func || m_Func->IsEmpty(); }
