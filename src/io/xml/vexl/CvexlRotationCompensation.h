#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A transform component ("RPC"); left out when it holds its default.
class CvexlRotationCompensation : public CvexlElement {
    VEXL_ELEMENT(CvexlRotationCompensation, L"RPC")
    VEXL_VALUE(double, X, 0.0)
    VEXL_VALUE(double, Y, 0.0)
    VEXL_VALUE(double, Z, 0.0)
};
