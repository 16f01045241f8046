#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlFaceGroup;

// A named group of face groups ("MGRP").
class CvexlMappingGroup : public CvexlElement {
    VEXL_ELEMENT(CvexlMappingGroup, L"MGRP")
    VEXL_TEXT(Label)
    VEXL_VALUE(int, M, 0)
    VEXL_VALUE(double, Du, 1.0)
    VEXL_VALUE(double, Dv, 1.0)
    VEXL_VALUE(bool, S, false)
    VEXL_LIST(CvexlFaceGroup, FaceGroup, FaceGroups)
};
