#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A pair of stitched shots ("STITCH").
class CvexlStitching : public CvexlElement {
    VEXL_ELEMENT(CvexlStitching, L"STITCH")
    VEXL_VALUE(int, S1, 0)
    VEXL_VALUE(int, S2, 0)
};
