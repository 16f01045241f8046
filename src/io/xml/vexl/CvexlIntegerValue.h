#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A named integer ("VINT").
class CvexlIntegerValue : public CvexlElement {
    VEXL_ELEMENT(CvexlIntegerValue, L"VINT")
    VEXL_TEXT(Label)
    VEXL_VALUE(int, Value, 0)
};
