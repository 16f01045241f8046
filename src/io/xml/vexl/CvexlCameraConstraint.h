#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlPosition;
class CvexlTimeRange;

// A constraint on a camera ("CCSTR").
class CvexlCameraConstraint : public CvexlElement {
    VEXL_ELEMENT(CvexlCameraConstraint, L"CCSTR")
    VEXL_TEXT(Label)
    VEXL_VALUE(int, Kind, 1)
    VEXL_VALUE(int, Status, 1)
    VEXL_VALUE(double, FieldOfView, 0.0)
    VEXL_VALUE(int, Axis, 0)
    VEXL_VALUE(bool, Ef, true)
    VEXL_VALUE(double, Ux, 0.0)
    VEXL_VALUE(double, Uy, 0.0)
    VEXL_VALUE(double, Uz, 0.0)
    VEXL_VALUE(int, CameraId, 0)
    VEXL_SLOT(CvexlPosition, Position)
    VEXL_LIST(CvexlTimeRange, TimeRange, TimeRanges)
    VEXL_ENUM_TEXT(Kind)
    VEXL_ENUM_TEXT(Status)
    VEXL_ENUM_TEXT(Axis)
};
