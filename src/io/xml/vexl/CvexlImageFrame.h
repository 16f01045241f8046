#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlContourMask;
class CvexlMarker;

// One frame of an image plane ("IFRM") with its markers and contour masks.
class CvexlImageFrame : public CvexlElement {
    VEXL_ELEMENT(CvexlImageFrame, L"IFRM")
    VEXL_VALUE(int, T, 0)
    VEXL_VALUE(int, Status, 1)
    VEXL_VALUE(int, Rl, 0)
    VEXL_LIST(CvexlMarker, Marker, Markers)
    VEXL_LIST(CvexlContourMask, ContourMask, ContourMasks)
    VEXL_ENUM_TEXT(Status)
};
