#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// The texture picture of a shot ("TPLN"); left out when all fields are default.
class CvexlTexturePlane : public CvexlElement {
    VEXL_ELEMENT(CvexlTexturePlane, L"TPLN")
    VEXL_TEXT(ImagePath)
    VEXL_TEXT(Url)
    VEXL_TEXT(Hash)
    VEXL_VALUE(int, B, 0)
    VEXL_VALUE(int, E, 0)
    VEXL_VALUE(int, S, 1)
};
