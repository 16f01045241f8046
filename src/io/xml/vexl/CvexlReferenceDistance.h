#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A length between two locators ("RDST").
class CvexlReferenceDistance : public CvexlElement {
    VEXL_ELEMENT(CvexlReferenceDistance, L"RDST")
    VEXL_VALUE(double, Distance, 1.0)
    VEXL_VALUE(int, L1, 0)
    VEXL_VALUE(int, L2, 0)
};
