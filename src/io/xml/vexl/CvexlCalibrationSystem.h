#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlLocator;
class CvexlReferenceAxis;
class CvexlReferenceDistance;

// A calibration system fixed from locators ("CSYS").
class CvexlCalibrationSystem : public CvexlElement {
    VEXL_ELEMENT(CvexlCalibrationSystem, L"CSYS")
    VEXL_VALUE(int, Id, 0)
    VEXL_TEXT(Label)
    VEXL_VALUE(int, L0, 0)
    VEXL_LIST(CvexlLocator, Locator, Locators)
    VEXL_SLOT(CvexlReferenceDistance, ReferenceDistance)
    VEXL_LIST(CvexlReferenceAxis, ReferenceAxis, ReferenceAxes)
};
