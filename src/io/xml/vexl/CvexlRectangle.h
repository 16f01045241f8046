#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// Four edges ("RECT").
class CvexlRectangle : public CvexlElement {
    VEXL_ELEMENT(CvexlRectangle, L"RECT")
    VEXL_VALUE(double, Left, 0.0)
    VEXL_VALUE(double, Right, 0.0)
    VEXL_VALUE(double, Top, 0.0)
    VEXL_VALUE(double, Bottom, 0.0)
};
