#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlKeyPoint;
class CvexlPosition;

// A point identified by "pid" with its key points ("KPG").
class CvexlKeyGroup : public CvexlElement {
    VEXL_ELEMENT(CvexlKeyGroup, L"KPG")
    VEXL_TEXT(Pid)
    VEXL_SLOT(CvexlPosition, Position)
    VEXL_LIST(CvexlKeyPoint, KeyPoint, KeyPoints)
};
