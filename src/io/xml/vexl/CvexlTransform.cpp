#include "io/xml/vexl/CvexlTransform.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlRotation.h"
#include "io/xml/vexl/CvexlRotationAxis.h"
#include "io/xml/vexl/CvexlRotationCompensation.h"
#include "io/xml/vexl/CvexlRotationPivot.h"
#include "io/xml/vexl/CvexlScaling.h"
#include "io/xml/vexl/CvexlScalingCompensation.h"
#include "io/xml/vexl/CvexlScalingPivot.h"
#include "io/xml/vexl/CvexlTranslation.h"

VEXL_DEFINE_ELEMENT(CvexlTransform)

VexlSchema<CvexlTransform> CvexlTransform::BuildSchema()
{
    VexlSchema<CvexlTransform> schema;
    schema
        .Int(L"t", &CvexlTransform::m_T, int(0), VexlIntForm::Signed, VexlWrite::WhenNotDefault)
        .Slot(&CvexlTransform::m_Translation)
        .Slot(&CvexlTransform::m_Rotation)
        .Slot(&CvexlTransform::m_Scaling)
        .Slot(&CvexlTransform::m_RotationPivot)
        .Slot(&CvexlTransform::m_RotationCompensation)
        .Slot(&CvexlTransform::m_RotationAxis)
        .Slot(&CvexlTransform::m_ScalingPivot)
        .Slot(&CvexlTransform::m_ScalingCompensation);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlTransform, CvexlTranslation, Translation)
VEXL_DEFINE_SLOT(CvexlTransform, CvexlRotation, Rotation)
VEXL_DEFINE_SLOT(CvexlTransform, CvexlScaling, Scaling)
VEXL_DEFINE_SLOT(CvexlTransform, CvexlRotationPivot, RotationPivot)
VEXL_DEFINE_SLOT(CvexlTransform, CvexlRotationCompensation, RotationCompensation)
VEXL_DEFINE_SLOT(CvexlTransform, CvexlRotationAxis, RotationAxis)
VEXL_DEFINE_SLOT(CvexlTransform, CvexlScalingPivot, ScalingPivot)
VEXL_DEFINE_SLOT(CvexlTransform, CvexlScalingCompensation, ScalingCompensation)

bool CvexlTransform::IsEmpty() const
{
    if (m_T != 0)
        return false;
    const CxmlElement* components[] = {m_Translation, m_Rotation, m_Scaling, m_RotationPivot,
                                       m_RotationCompensation, m_RotationAxis, m_ScalingPivot, m_ScalingCompensation};
    for (const CxmlElement* component : components)
        if (component && !component->IsEmpty())
            return false;
    return true;
}
