#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A position ("T"); left out of the output when it is the origin.
class CvexlTranslation : public CvexlElement {
    VEXL_ELEMENT(CvexlTranslation, L"T")
    VEXL_VALUE(double, X, 0.0)
    VEXL_VALUE(double, Y, 0.0)
    VEXL_VALUE(double, Z, 0.0)
};
