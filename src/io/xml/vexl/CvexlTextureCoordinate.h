#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A texture coordinate ("TC").
class CvexlTextureCoordinate : public CvexlElement {
    VEXL_ELEMENT(CvexlTextureCoordinate, L"TC")
    VEXL_VALUE(double, U, 0.0)
    VEXL_VALUE(double, V, 0.0)
};
