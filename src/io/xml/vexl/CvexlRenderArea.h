#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlCameraFrame;
class CvexlRectangle;

// The render area of a mosaic ("RDA").
class CvexlRenderArea : public CvexlElement {
    VEXL_ELEMENT(CvexlRenderArea, L"RDA")
    VEXL_VALUE(int, Width, 0)
    VEXL_VALUE(int, Height, 0)
    VEXL_VALUE(int, Kind, 1)
    VEXL_SLOT(CvexlRectangle, Rectangle)
    VEXL_SLOT(CvexlCameraFrame, CameraFrame)
    VEXL_ENUM_TEXT(Kind)
};
