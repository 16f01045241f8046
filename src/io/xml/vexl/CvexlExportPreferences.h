#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlBinaryObject;
class CvexlBooleanValue;
class CvexlCameraFrame;
class CvexlColorValue;
class CvexlGis;
class CvexlIntegerValue;
class CvexlRealValue;
class CvexlStringValue;
class CvexlTransform;

// The settings with which a scene is exported ("EXPORT").
class CvexlExportPreferences : public CvexlElement {
    VEXL_ELEMENT(CvexlExportPreferences, L"EXPORT")
    VEXL_VALUE(int, LinearUnit, 3)
    VEXL_VALUE(int, AngularUnit, 1)
    VEXL_VALUE(int, Start, 1)
    VEXL_VALUE(bool, Anim, false)
    VEXL_VALUE(int, FilmBackUnit, 1)
    VEXL_VALUE(bool, Ipds, false)
    VEXL_VALUE(int, Ipd, 100)
    VEXL_VALUE(double, Ls, 1.0)
    VEXL_VALUE(bool, ForViewer, false)
    VEXL_VALUE(bool, Avatar, false)
    VEXL_VALUE(bool, LoadScript, false)
    VEXL_VALUE(bool, LoadTex, false)
    VEXL_VALUE(int, Complvl, 5)
    VEXL_VALUE(int, UpAxis, 2)
    VEXL_LIST(CvexlIntegerValue, IntegerValue, IntegerValues)
    VEXL_LIST(CvexlBooleanValue, BooleanValue, BooleanValues)
    VEXL_LIST(CvexlRealValue, RealValue, RealValues)
    VEXL_LIST(CvexlStringValue, StringValue, StringValues)
    VEXL_LIST(CvexlColorValue, ColorValue, ColorValues)
    VEXL_LIST(CvexlBinaryObject, BinaryObject, BinaryObjects)
    VEXL_LIST(CvexlCameraFrame, CameraFrame, CameraFrames)
    VEXL_SLOT(CvexlTransform, Transform)
    VEXL_SLOT(CvexlGis, Gis)
    VEXL_ENUM_TEXT(LinearUnit)
    VEXL_ENUM_TEXT(AngularUnit)
    VEXL_ENUM_TEXT(FilmBackUnit)
    VEXL_ENUM_TEXT(UpAxis)
};
