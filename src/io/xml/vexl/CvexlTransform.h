#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlRotation;
class CvexlRotationAxis;
class CvexlRotationCompensation;
class CvexlRotationPivot;
class CvexlScaling;
class CvexlScalingCompensation;
class CvexlScalingPivot;
class CvexlTranslation;

// The placement of a scene object, ruler or export as separate components ("XF").
class CvexlTransform : public CvexlElement {
    VEXL_ELEMENT(CvexlTransform, L"XF")
    VEXL_VALUE(int, T, 0)
    VEXL_SLOT(CvexlTranslation, Translation)
    VEXL_SLOT(CvexlRotation, Rotation)
    VEXL_SLOT(CvexlScaling, Scaling)
    VEXL_SLOT(CvexlRotationPivot, RotationPivot)
    VEXL_SLOT(CvexlRotationCompensation, RotationCompensation)
    VEXL_SLOT(CvexlRotationAxis, RotationAxis)
    VEXL_SLOT(CvexlScalingPivot, ScalingPivot)
    VEXL_SLOT(CvexlScalingCompensation, ScalingCompensation)
public:
    bool IsEmpty() const override;
};
