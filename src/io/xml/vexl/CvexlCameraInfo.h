#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlCameraConstraint;
class CvexlCameraDistortion;
class CvexlCameraResponse;

// Camera intrinsics ("CINF"): lens projection, image size, film back, field of view, distortion and principal point.
class CvexlCameraInfo : public CvexlElement {
    VEXL_ELEMENT(CvexlCameraInfo, L"CINF")
    VEXL_VALUE(int, Id, 0)
    VEXL_TEXT(Label)
    VEXL_VALUE(int, LensType, 1)
    VEXL_VALUE(int, ImageWidth, 0)
    VEXL_VALUE(int, ImageHeight, 0)
    VEXL_VALUE(int, FilmBackStatus, 1)
    VEXL_VALUE(double, FilmBackWidth, 32.0)
    VEXL_VALUE(double, FilmBackHeight, 24.0)
    VEXL_VALUE(int, FilmBackUnit, 1)
    VEXL_VALUE(int, FieldOfViewStatus, 2)
    VEXL_VALUE(double, FieldOfView, 50.0)
    VEXL_VALUE(int, DistortionStatus, 1)
    VEXL_VALUE(double, RadialDistortion1, 0.0)
    VEXL_VALUE(double, RadialDistortion2, 0.0)
    VEXL_VALUE(double, RadialDistortion3, 0.0)
    VEXL_VALUE(double, DistortionTd1, 0.0)
    VEXL_VALUE(double, DistortionTd2, 0.0)
    VEXL_VALUE(int, RadiusStatus, 1)
    VEXL_VALUE(double, Radius, 0.0)
    VEXL_VALUE(double, Hd, -1.0)
    VEXL_VALUE(int, PrincipalPointStatus, 1)
    VEXL_VALUE(double, PrincipalPointX, 0.5)
    VEXL_VALUE(double, PrincipalPointY, 0.5)
    VEXL_VALUE(double, A, 1.0)
    VEXL_VALUE(int, DistortionType, 1)
    VEXL_LIST(CvexlCameraConstraint, CameraConstraint, CameraConstraints)
    VEXL_SLOT(CvexlCameraDistortion, CameraDistortion)
    VEXL_SLOT(CvexlCameraResponse, CameraResponse)
    VEXL_ENUM_TEXT(LensType)
    VEXL_ENUM_TEXT(ParameterStatus)
    VEXL_ENUM_TEXT(FilmBackUnit)
    VEXL_ENUM_TEXT(DistortionType)
};
