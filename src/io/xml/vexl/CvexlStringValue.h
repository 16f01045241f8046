#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A named text ("VSTR").
class CvexlStringValue : public CvexlElement {
    VEXL_ELEMENT(CvexlStringValue, L"VSTR")
    VEXL_TEXT(Label)
    VEXL_TEXT(Value)
};
