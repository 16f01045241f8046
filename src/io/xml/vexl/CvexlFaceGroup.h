#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

// A list of faces ("FG").
class CvexlFaceGroup : public CvexlElement {
    VEXL_ELEMENT(CvexlFaceGroup, L"FG")
    VEXL_VALUE(int, O, 0)
    VEXL_VALUE_LIST(unsigned int, Face, Faces)
};
