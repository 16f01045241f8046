#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A named boolean ("VBOOL").
class CvexlBooleanValue : public CvexlElement {
    VEXL_ELEMENT(CvexlBooleanValue, L"VBOOL")
    VEXL_TEXT(Label)
    VEXL_VALUE(bool, Value, false)
};
