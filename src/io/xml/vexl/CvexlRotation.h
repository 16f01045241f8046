#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// Three angles in degrees about x, y and z ("R"), applied x first; left out when all are 0.
class CvexlRotation : public CvexlElement {
    VEXL_ELEMENT(CvexlRotation, L"R")
    VEXL_VALUE(double, X, 0.0)
    VEXL_VALUE(double, Y, 0.0)
    VEXL_VALUE(double, Z, 0.0)
};
