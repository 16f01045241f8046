#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A named real ("VREAL").
class CvexlRealValue : public CvexlElement {
    VEXL_ELEMENT(CvexlRealValue, L"VREAL")
    VEXL_TEXT(Label)
    VEXL_VALUE(double, Value, 0.0)
};
