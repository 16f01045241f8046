#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlCameraFrame;
class CvexlCameraInfo;
class CvexlHorizon;
class CvexlHotSpot;
class CvexlPanorama;
class CvexlRenderArea;
class CvexlStitching;

// The mosaic of a project ("MOSAIC").
class CvexlMosaic : public CvexlElement {
    VEXL_ELEMENT(CvexlMosaic, L"MOSAIC")
    VEXL_TEXT(Label)
    VEXL_VALUE(int, Ci, 0)
    VEXL_VALUE_LIST(unsigned int, Index, Indices)
    VEXL_VALUE(double, Gcu, 1.0)
    VEXL_VALUE(double, Gcl, 1.0)
    VEXL_LIST(CvexlStitching, Stitching, Stitchings)
    VEXL_LIST(CvexlCameraFrame, CameraFrame, CameraFrames)
    VEXL_SLOT(CvexlPanorama, Panorama)
    VEXL_SLOT(CvexlRenderArea, RenderArea)
    VEXL_SLOT(CvexlHorizon, Horizon)
    VEXL_LIST(CvexlHotSpot, HotSpot, HotSpots)
    VEXL_SLOT(CvexlCameraInfo, CameraInfo)
};
