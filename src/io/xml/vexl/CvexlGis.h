#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>

// The geographic reference of an export ("GIS").
class CvexlGis : public CvexlElement {
    VEXL_ELEMENT(CvexlGis, L"GIS")
    VEXL_VALUE(int, Datum, 0)
    VEXL_VALUE(double, X, 0.0)
    VEXL_VALUE(double, Y, 0.0)
    VEXL_VALUE(double, Z, 0.0)
    VEXL_TEXT(Csys)
    VEXL_ENUM_TEXT(Datum)
};
