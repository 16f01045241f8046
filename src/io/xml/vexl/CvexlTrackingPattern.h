#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlRectangle;

// A tracking pattern window of a marker ("TKP").
class CvexlTrackingPattern : public CvexlElement {
    VEXL_ELEMENT(CvexlTrackingPattern, L"TKP")
    VEXL_VALUE(int, O, 7)
    VEXL_SLOT(CvexlRectangle, Rectangle)
};
