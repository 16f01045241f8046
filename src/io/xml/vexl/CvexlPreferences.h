#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlBinaryObject;
class CvexlBooleanValue;
class CvexlCameraFrame;
class CvexlColorValue;
class CvexlIntegerValue;
class CvexlRealValue;
class CvexlStringValue;

// A container of named typed values ("PREFS").
class CvexlPreferences : public CvexlElement {
    VEXL_ELEMENT(CvexlPreferences, L"PREFS")
    VEXL_LIST(CvexlIntegerValue, IntegerValue, IntegerValues)
    VEXL_LIST(CvexlBooleanValue, BooleanValue, BooleanValues)
    VEXL_LIST(CvexlRealValue, RealValue, RealValues)
    VEXL_LIST(CvexlStringValue, StringValue, StringValues)
    VEXL_LIST(CvexlColorValue, ColorValue, ColorValues)
    VEXL_LIST(CvexlBinaryObject, BinaryObject, BinaryObjects)
    VEXL_LIST(CvexlCameraFrame, CameraFrame, CameraFrames)
};
