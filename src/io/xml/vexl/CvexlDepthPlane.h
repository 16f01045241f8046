#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// The depth picture of a shot ("DPLN"); left out when all fields are default.
class CvexlDepthPlane : public CvexlElement {
    VEXL_ELEMENT(CvexlDepthPlane, L"DPLN")
    VEXL_TEXT(ImagePath)
    VEXL_TEXT(Url)
    VEXL_TEXT(Hash)
    VEXL_VALUE(int, B, 0)
    VEXL_VALUE(int, E, 0)
    VEXL_VALUE(int, S, 1)
    VEXL_VALUE(double, Sc, 1.0)
};
