#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlRotation;

// The horizon of a mosaic ("HZ"); left out when it says nothing.
class CvexlHorizon : public CvexlElement {
    VEXL_ELEMENT(CvexlHorizon, L"HZ")
    VEXL_VALUE(bool, Ef, true)
    VEXL_SLOT(CvexlRotation, Rotation)
public:
    bool IsEmpty() const override;
};
