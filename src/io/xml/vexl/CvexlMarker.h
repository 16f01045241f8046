#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlTrackingArea;
class CvexlTrackingPattern;

// A 2D or 3D marker of an image frame ("M") with an optional tracking window.
class CvexlMarker : public CvexlElement {
    VEXL_ELEMENT(CvexlMarker, L"M")
    VEXL_VALUE(int, Id, 0)
    VEXL_VALUE(int, Kind, 6)
    VEXL_VALUE(double, X, 0.0)
    VEXL_VALUE(double, Y, 0.0)
    VEXL_VALUE(double, Z, 0.0)
    VEXL_VALUE(int, Dimension, 1)
    VEXL_VALUE(double, Re, 0.0)
    VEXL_VALUE(double, Tt, 0.0)
    VEXL_VALUE(int, Tm, 1)
    VEXL_VALUE(bool, Cf, true)
    VEXL_VALUE(double, Cs, 0.0)
    VEXL_VALUE(double, Sc, 1.0)
    VEXL_VALUE(int, Ls, 0)
    VEXL_SLOT(CvexlTrackingPattern, TrackingPattern)
    VEXL_SLOT(CvexlTrackingArea, TrackingArea)
    VEXL_ENUM_TEXT(Kind)
    VEXL_ENUM_TEXT(Dimension)
    VEXL_ENUM_TEXT(Tm)
public:
    int GetTrackingType() const;
};
