#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlContourMask;
class CvexlURLAddress;

// A hot spot of a mosaic ("HS").
class CvexlHotSpot : public CvexlElement {
    VEXL_ELEMENT(CvexlHotSpot, L"HS")
    VEXL_TEXT(D)
    VEXL_VALUE(int, Tg, 1)
    VEXL_TEXT(Tn)
    VEXL_VALUE(bool, Qt, false)
    VEXL_VALUE(bool, C, false)
    VEXL_VALUE(double, P, 0.0)
    VEXL_VALUE(double, T, 0.0)
    VEXL_VALUE(double, F, 0.0)
    VEXL_SLOT(CvexlContourMask, ContourMask)
    VEXL_SLOT(CvexlURLAddress, URLAddress)
    VEXL_ENUM_TEXT(Tg)
};
