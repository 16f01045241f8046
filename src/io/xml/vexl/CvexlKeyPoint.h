#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>

// A 2D or 3D key point ("KP").
class CvexlKeyPoint : public CvexlElement {
    VEXL_ELEMENT(CvexlKeyPoint, L"KP")
    VEXL_VALUE(int, Sid, 0)
    VEXL_VALUE(double, X, 0.0)
    VEXL_VALUE(double, Y, 0.0)
    VEXL_VALUE(double, Z, 0.0)
    VEXL_VALUE(int, Type, 1)
    VEXL_ENUM_TEXT(Type)
};
