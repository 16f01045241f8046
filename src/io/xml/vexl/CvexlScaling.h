#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A transform component ("S"); left out when it holds its default.
class CvexlScaling : public CvexlElement {
    VEXL_ELEMENT(CvexlScaling, L"S")
    VEXL_VALUE(double, X, 1.0)
    VEXL_VALUE(double, Y, 1.0)
    VEXL_VALUE(double, Z, 1.0)
};
