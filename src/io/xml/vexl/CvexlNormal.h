#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A normal ("N").
class CvexlNormal : public CvexlElement {
    VEXL_ELEMENT(CvexlNormal, L"N")
    VEXL_VALUE(double, X, 0.0)
    VEXL_VALUE(double, Y, 0.0)
    VEXL_VALUE(double, Z, 0.0)
};
