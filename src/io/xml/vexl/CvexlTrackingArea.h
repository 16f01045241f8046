#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlRectangle;

// A tracking area window of a marker ("TKA").
class CvexlTrackingArea : public CvexlElement {
    VEXL_ELEMENT(CvexlTrackingArea, L"TKA")
    VEXL_VALUE(int, O, 15)
    VEXL_SLOT(CvexlRectangle, Rectangle)
};
