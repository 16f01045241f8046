#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>

// An axis defined by up to three locators ("RAXIS").
class CvexlReferenceAxis : public CvexlElement {
    VEXL_ELEMENT(CvexlReferenceAxis, L"RAXIS")
    VEXL_VALUE(int, Axis, 0)
    VEXL_VALUE(int, L1, 0)
    VEXL_VALUE(int, L2, 0)
    VEXL_VALUE(int, L3, 0)
    VEXL_ENUM_TEXT(Axis)
};
