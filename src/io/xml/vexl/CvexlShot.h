#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlCameraFrame;
class CvexlDepthPlane;
class CvexlImagePlane;
class CvexlMaskPlane;
class CvexlTexturePlane;
class CvexlTimeRange;

// One camera's take of the scene ("SHOT"); it names its camera info through "ci".
class CvexlShot : public CvexlElement {
    VEXL_ELEMENT(CvexlShot, L"SHOT")
    VEXL_VALUE(int, Id, 0)
    VEXL_TEXT(Label)
    VEXL_VALUE(int, CameraInfoId, 0)
    VEXL_VALUE(int, Width, 0)
    VEXL_VALUE(int, Height, 0)
    VEXL_VALUE(int, ViewUp, 1)
    VEXL_VALUE(double, Z, 0.0)
    VEXL_VALUE(bool, Tf, true)
    VEXL_VALUE(double, Row, 0.0)
    VEXL_VALUE(double, Column, 0.0)
    VEXL_FLAG(Synchronized, false)
    VEXL_VALUE(double, Tick, 0.0)
    VEXL_FLAG(Reference, false)
    VEXL_SLOT(CvexlTimeRange, TimeRange)
    VEXL_LIST(CvexlCameraFrame, CameraFrame, CameraFrames)
    VEXL_SLOT(CvexlImagePlane, ImagePlane)
    VEXL_SLOT(CvexlMaskPlane, MaskPlane)
    VEXL_SLOT(CvexlTexturePlane, TexturePlane)
    VEXL_SLOT(CvexlDepthPlane, DepthPlane)
    VEXL_ENUM_TEXT(ShotRotation)
};
