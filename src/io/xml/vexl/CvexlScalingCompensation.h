#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A transform component ("SPC"); left out when it holds its default.
class CvexlScalingCompensation : public CvexlElement {
    VEXL_ELEMENT(CvexlScalingCompensation, L"SPC")
    VEXL_VALUE(double, X, 0.0)
    VEXL_VALUE(double, Y, 0.0)
    VEXL_VALUE(double, Z, 0.0)
};
