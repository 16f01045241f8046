#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlRotation;
class CvexlTranslation;

// The camera at one frame ("CFRM"): pose children and the per-frame camera model.
class CvexlCameraFrame : public CvexlElement {
    VEXL_ELEMENT(CvexlCameraFrame, L"CFRM")
    VEXL_TEXT(Label)
    VEXL_VALUE(int, LensType, 1)
    VEXL_VALUE(int, Time, 0)
    VEXL_VALUE(bool, Cf, false)
    VEXL_VALUE(double, FieldOfView, 0.0)
    VEXL_VALUE(double, RadialDistortion1, 0.0)
    VEXL_VALUE(double, RadialDistortion2, 0.0)
    VEXL_VALUE(double, RadialDistortion3, 0.0)
    VEXL_VALUE(double, DistortionTd1, 0.0)
    VEXL_VALUE(double, DistortionTd2, 0.0)
    VEXL_VALUE(double, Hd, -1.0)
    VEXL_VALUE(double, Pr, 1.0)
    VEXL_VALUE(double, PrincipalPointX, 0.5)
    VEXL_VALUE(double, PrincipalPointY, 0.5)
    VEXL_VALUE(double, Radius, 0.0)
    VEXL_VALUE(int, DistortionType, 1)
    VEXL_SLOT(CvexlTranslation, Translation)
    VEXL_SLOT(CvexlRotation, Rotation)
    VEXL_ENUM_TEXT(LensType)
    VEXL_ENUM_TEXT(DistortionType)
};
