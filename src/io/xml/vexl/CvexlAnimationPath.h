#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlCameraFrame;

// An animation path of camera frames ("ANIM").
class CvexlAnimationPath : public CvexlElement {
    VEXL_ELEMENT(CvexlAnimationPath, L"ANIM")
    VEXL_VALUE(uint32_t, Id, 0)
    VEXL_TEXT(Label)
    VEXL_LIST(CvexlCameraFrame, CameraFrame, CameraFrames)
};
