#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A transform component ("RA"); left out when it holds its default.
class CvexlRotationAxis : public CvexlElement {
    VEXL_ELEMENT(CvexlRotationAxis, L"RA")
    VEXL_VALUE(double, X, 0.0)
    VEXL_VALUE(double, Y, 0.0)
    VEXL_VALUE(double, Z, 0.0)
};
