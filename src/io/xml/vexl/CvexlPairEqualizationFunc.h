#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlLookupTable;

// A pair equalization function ("EQPR") with its lookup tables.
class CvexlPairEqualizationFunc : public CvexlElement {
    VEXL_ELEMENT(CvexlPairEqualizationFunc, L"EQPR")
    VEXL_VALUE(int, Id, 0)
    VEXL_VALUE(double, Ml, -1.0)
    VEXL_VALUE(int, Width, 0)
    VEXL_VALUE(int, Height, 0)
    VEXL_VALUE(double, X, 0.0)
    VEXL_VALUE(double, Y, 0.0)
    VEXL_VALUE(double, Dx, 0.0)
    VEXL_VALUE(double, Dy, 0.0)
    VEXL_LIST(CvexlLookupTable, LookupTable, LookupTables)
};
