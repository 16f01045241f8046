#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlIntegerValue;
class CvexlRealValue;
class CvexlStringValue;

// One EXIF record of an image ("EXIF").
class CvexlExif : public CvexlElement {
    VEXL_ELEMENT(CvexlExif, L"EXIF")
    VEXL_VALUE(int, T, 0)
    VEXL_LIST(CvexlIntegerValue, IntegerValue, IntegerValues)
    VEXL_LIST(CvexlRealValue, RealValue, RealValues)
    VEXL_LIST(CvexlStringValue, StringValue, StringValues)
};
