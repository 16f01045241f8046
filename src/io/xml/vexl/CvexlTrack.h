#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlKeyGroup;
class CvexlKeyPoint;
class CvexlPosition;

// An identified set of key points and key groups ("TRK").
class CvexlTrack : public CvexlElement {
    VEXL_ELEMENT(CvexlTrack, L"TRK")
    VEXL_VALUE(int, Id, 0)
    VEXL_SLOT(CvexlPosition, Position)
    VEXL_LIST(CvexlKeyPoint, KeyPoint, KeyPoints)
    VEXL_LIST(CvexlKeyGroup, KeyGroup, KeyGroups)
};
