#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlReferenceAxis;
class CvexlReferenceDistance;

// A reference system fixed from locators ("RSYS").
class CvexlReferenceSystem : public CvexlElement {
    VEXL_ELEMENT(CvexlReferenceSystem, L"RSYS")
    VEXL_VALUE(int, Id, 0)
    VEXL_TEXT(Label)
    VEXL_VALUE(int, L0, 0)
    VEXL_SLOT(CvexlReferenceDistance, ReferenceDistance)
    VEXL_LIST(CvexlReferenceAxis, ReferenceAxis, ReferenceAxes)
};
