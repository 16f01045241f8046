#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A coordinate triple in a named coordinate system ("P").
class CvexlPosition : public CvexlElement {
    VEXL_ELEMENT(CvexlPosition, L"P")
    VEXL_VALUE(int, T, 0)
    VEXL_VALUE(double, X, 0.0)
    VEXL_VALUE(double, Y, 0.0)
    VEXL_VALUE(double, Z, 0.0)
    VEXL_TEXT(Csys)
};
