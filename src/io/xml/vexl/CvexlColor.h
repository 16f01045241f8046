#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// An RGB colour of bytes ("C").
class CvexlColor : public CvexlElement {
    VEXL_ELEMENT(CvexlColor, L"C")
    VEXL_BYTE(Red)
    VEXL_BYTE(Green)
    VEXL_BYTE(Blue)
};
