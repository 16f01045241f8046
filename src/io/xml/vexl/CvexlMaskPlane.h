#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>

// The mask picture of a shot ("MPLN"); left out when all fields are default.
class CvexlMaskPlane : public CvexlElement {
    VEXL_ELEMENT(CvexlMaskPlane, L"MPLN")
    VEXL_TEXT(ImagePath)
    VEXL_TEXT(Url)
    VEXL_TEXT(Hash)
    VEXL_VALUE(int, B, 0)
    VEXL_VALUE(int, E, 0)
    VEXL_VALUE(int, S, 1)
    VEXL_VALUE(int, Im, 1)
    VEXL_VALUE(bool, V, false)
    VEXL_VALUE(int, Channel, 2)
    VEXL_ENUM_TEXT(ImageMode)
    VEXL_ENUM_TEXT(Channel)
};
