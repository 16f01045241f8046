#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlPosition;

// A list of positions ("BBOX").
class CvexlBoundingBox : public CvexlElement {
    VEXL_ELEMENT(CvexlBoundingBox, L"BBOX")
    VEXL_LIST(CvexlPosition, Position, Positions)
};
