#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

// The faces of a mesh that use one material ("MG").
class CvexlMaterialGroup : public CvexlElement {
    VEXL_ELEMENT(CvexlMaterialGroup, L"MG")
    VEXL_VALUE(int, Material, 0)
    VEXL_VALUE_LIST(unsigned int, FaceIndex, FaceIndices)
};
