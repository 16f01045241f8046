#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlEqualizationFunction;
class CvexlExif;
class CvexlImageFrame;

// The picture behind a shot ("IPLN") and the surface it is shown on.
class CvexlImagePlane : public CvexlElement {
    VEXL_ELEMENT(CvexlImagePlane, L"IPLN")
    VEXL_VALUE(int, Kind, 1)
    VEXL_TEXT(ImagePath)
    VEXL_TEXT(Url)
    VEXL_TEXT(Source)
    VEXL_TEXT(Hash)
    VEXL_VALUE(int, B, 0)
    VEXL_VALUE(int, E, 0)
    VEXL_VALUE(int, S, 1)
    VEXL_VALUE(int, Cf, -1)
    VEXL_VALUE(int, Im, 1)
    VEXL_VALUE(double, G, 1.0)
    VEXL_VALUE(double, D, 0.0)
    VEXL_VALUE(double, Eb, 1.0)
    VEXL_LIST(CvexlImageFrame, ImageFrame, ImageFrames)
    VEXL_SLOT(CvexlEqualizationFunction, EqualizationFunction)
    VEXL_LIST(CvexlExif, Exif, Exifs)
    VEXL_ENUM_TEXT(Kind)
    VEXL_ENUM_TEXT(ImageMode)
};
