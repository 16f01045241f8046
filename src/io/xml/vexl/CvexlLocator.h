#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlColor;
class CvexlPosition;

// A named 3D point of the scene ("L") with the shots that see it.
class CvexlLocator : public CvexlElement {
    VEXL_ELEMENT(CvexlLocator, L"L")
    VEXL_VALUE(int, Id, 0)
    VEXL_TEXT(Label)
    VEXL_VALUE(int, Mode, 3)
    VEXL_VALUE(bool, A, false)
    VEXL_VALUE(bool, D, true)
    VEXL_VALUE(double, S, 1.0)
    VEXL_VALUE_LIST(int, ShotId, ShotIds)
    VEXL_LIST(CvexlPosition, Position, Positions)
    VEXL_SLOT(CvexlColor, Color)
    VEXL_ENUM_TEXT(Mode)
};
