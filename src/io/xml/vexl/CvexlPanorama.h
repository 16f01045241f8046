#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>

// The settings of one panorama output of a mosaic ("PAN").
class CvexlPanorama : public CvexlElement {
    VEXL_ELEMENT(CvexlPanorama, L"PAN")
    VEXL_VALUE(int, OutputFormat, 9)
    VEXL_VALUE(int, ImageFormat, 1)
    VEXL_VALUE(int, SfLevel, 1)
    VEXL_VALUE(int, RenderMode, 3)
    VEXL_VALUE(int, Interpolation, 2)
    VEXL_TEXT(Path)
    VEXL_VALUE(bool, Fx, true)
    VEXL_VALUE(int, ViewWidth, 0)
    VEXL_VALUE(int, ViewHeight, 0)
    VEXL_VALUE(int, Cx, 2)
    VEXL_VALUE(int, Width, 0)
    VEXL_VALUE(int, Height, 0)
    VEXL_VALUE(bool, Br, false)
    VEXL_VALUE(bool, Ac, false)
    VEXL_VALUE(bool, Cam, false)
    VEXL_VALUE(bool, UseDefinedViewport, false)
    VEXL_VALUE(bool, RenderOrder, false)
    VEXL_ENUM_TEXT(OutputFormat)
    VEXL_ENUM_TEXT(ImageFormat)
    VEXL_ENUM_TEXT(SfLevel)
    VEXL_ENUM_TEXT(RenderMode)
    VEXL_ENUM_TEXT(Interpolation)
    VEXL_ENUM_TEXT(Cx)
};
