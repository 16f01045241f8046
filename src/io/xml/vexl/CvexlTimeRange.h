#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// Start frame, length and frame rate of a time line ("TRNG").
class CvexlTimeRange : public CvexlElement {
    VEXL_ELEMENT(CvexlTimeRange, L"TRNG")
    VEXL_VALUE(int, Start, 0)
    VEXL_VALUE(int, Duration, 1)
    VEXL_VALUE(double, FrameRate, 24.0)
};
