#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A named colour ("VCLR").
class CvexlColorValue : public CvexlElement {
    VEXL_ELEMENT(CvexlColorValue, L"VCLR")
    VEXL_TEXT(Label)
    VEXL_VALUE(uint8_t, Red, 0)
    VEXL_VALUE(uint8_t, Green, 0)
    VEXL_VALUE(uint8_t, Blue, 0)
};
